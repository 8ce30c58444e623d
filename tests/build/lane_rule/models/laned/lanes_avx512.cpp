// AVX-512 lanes: the AVX-512 flags, and no FMA where the compiler can leave
// it out (Clang cannot).
#if !defined(__AVX512F__) || (defined(__FMA__) && !defined(__clang__))
#error "an AVX-512 lane file was not built with the AVX-512 flags without FMA"
#endif

int laned_avx512()
{
    return 4;
}
