// The other file of a model with lanes of both kinds: both defines, no flags.
#if !defined(MDX_AVX2_LANES) || !defined(MDX_AVX512_LANES)
#error "a file beside lane files misses their defines"
#endif
#if defined(__AVX2__) || defined(__AVX512F__)
#error "a file that holds no lanes was built with lane flags"
#endif

int laned_model()
{
    return 2;
}
