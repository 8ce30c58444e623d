// The lane path, which chooses among the lanes: the define of every kind some model has.
#if !defined(MDX_AVX2_LANES) || !defined(MDX_AVX512_LANES)
#error "the lane chooser misses a kind that a model has"
#endif
#if defined(__AVX2__) || defined(__AVX512F__)
#error "the lane chooser was built with lane flags"
#endif

int chooser()
{
    return 5;
}
