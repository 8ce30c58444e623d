// A model without lane files: no lane flags and no lane defines.
#if defined(__AVX2__) || defined(__AVX512F__) || defined(MDX_AVX2_LANES) || defined(MDX_AVX512_LANES) || \
    defined(MDX_LANE_WIDTH_SCALAR)
#error "a model without lane files was built with lane flags or defines"
#endif

int plain_model()
{
    return 1;
}
