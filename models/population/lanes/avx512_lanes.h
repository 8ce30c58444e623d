// Lane operations eight fibres wide with AVX-512F (see scalar_lanes.h).
// Included only by the files compiled with -mavx512f and without FMA, and
// only reached after a run-time check of the processor and its operating
// system. Masks are the processor's own mask registers, one bit a lane.
#pragma once

#include <immintrin.h>

namespace {

struct Avx512Lanes {
    static constexpr int WIDTH = 8;
    using Value = __m512d;
    using Mask = __mmask8;
    static constexpr Mask ALL = 0xFF;

    static Value broadcast(double x) { return _mm512_set1_pd(x); }
    static Value gather(const double* const* columns, int sample)
    {
        return _mm512_set_pd(columns[7][sample], columns[6][sample], columns[5][sample], columns[4][sample],
                             columns[3][sample], columns[2][sample], columns[1][sample], columns[0][sample]);
    }
    static void gather_two(const double* const* columns, int sample, Value& first, Value& second)
    {
        first = gather(columns, sample);
        second = gather(columns, sample + 1);
    }
    static void store(double* to, Value v) { _mm512_storeu_pd(to, v); }
    static Value load(const double* from) { return _mm512_loadu_pd(from); }
    static Value insert(Value v, int lane, double x)
    {
        return _mm512_mask_broadcastsd_pd(v, static_cast<__mmask8>(1u << lane), _mm_set_sd(x));
    }

    static Value add(Value a, Value b) { return _mm512_add_pd(a, b); }
    static Value sub(Value a, Value b) { return _mm512_sub_pd(a, b); }
    static Value mul(Value a, Value b) { return _mm512_mul_pd(a, b); }
    // The masked forms with every lane set: the plain ones start from an
    // undefined vector, which GCC 12 warns of where they are inlined.
    static Value max_of(Value a, Value b) { return _mm512_mask_max_pd(a, ALL, a, b); }
    static Value min_of(Value a, Value b) { return _mm512_mask_min_pd(a, ALL, a, b); }

    static Mask greater(Value a, Value b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
    static Mask not_greater(Value a, Value b) { return _mm512_cmp_pd_mask(a, b, _CMP_NGT_UQ); }
    static Mask not_greater_equal(Value a, Value b) { return _mm512_cmp_pd_mask(a, b, _CMP_NGE_UQ); }
    static Mask both(Mask a, Mask b) { return static_cast<Mask>(a & b); }
    static Mask either(Mask a, Mask b) { return static_cast<Mask>(a | b); }
    static Mask but_not(Mask a, Mask b) { return static_cast<Mask>(a & ~b); }
    static Value select(Mask m, Value if_true, Value if_false) { return _mm512_mask_blend_pd(m, if_false, if_true); }
    static unsigned bits(Mask m) { return m; }
    static bool any(Mask m) { return m != 0; }
};

}  // namespace
