// AVX2 lanes: the AVX2 flags and no others.
#if !defined(__AVX2__) || defined(__AVX512F__)
#error "an AVX2 lane file was not built with the AVX2 flags alone"
#endif

int laned_avx2()
{
    return 3;
}
