// The other file of a model with one lane source: the defines of every
// kind it is built for, no flags, and no width.
#if !defined(MDX_AVX2_LANES) || !defined(MDX_AVX512_LANES)
#error "a file beside a lane source misses the defines of its kinds"
#endif
#if defined(__AVX2__) || defined(__AVX512F__)
#error "a file that holds no lanes was built with lane flags"
#endif
#if defined(MDX_LANE_WIDTH_SCALAR) || defined(MDX_LANE_WIDTH_AVX2) || defined(MDX_LANE_WIDTH_AVX512)
#error "a file that holds no lanes was built for a width"
#endif

int sourced_model()
{
    return 9;
}
