// A model's one lane source, built once per width: each time exactly one
// width's define, with that width's flags and no others.
#if defined(MDX_LANE_WIDTH_SCALAR) + defined(MDX_LANE_WIDTH_AVX2) + defined(MDX_LANE_WIDTH_AVX512) != 1
#error "a lane source was not built for exactly one width"
#endif
#if defined(MDX_LANE_WIDTH_SCALAR) && (defined(__AVX2__) || defined(__AVX512F__))
#error "the scalar lanes were built with lane flags"
#endif
#if defined(MDX_LANE_WIDTH_AVX2) && (!defined(__AVX2__) || defined(__AVX512F__))
#error "the AVX2 width was not built with the AVX2 flags alone"
#endif
#if defined(MDX_LANE_WIDTH_AVX512) && (!defined(__AVX512F__) || (defined(__FMA__) && !defined(__clang__)))
#error "the AVX-512 width was not built with the AVX-512 flags without FMA"
#endif

#if defined(MDX_LANE_WIDTH_AVX512)
int sourced_avx512()
{
    return 8;
}
#elif defined(MDX_LANE_WIDTH_AVX2)
int sourced_avx2()
{
    return 7;
}
#else
int sourced_scalar()
{
    return 6;
}
#endif
