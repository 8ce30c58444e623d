// Lane operations four fibres wide with AVX2 (see scalar_lanes.h). Included
// only by the files compiled with -mavx2, and only reached after a run-time
// check of the processor. Every operation is the plain IEEE one of the
// scalar lanes: separate multiply and add (no fused multiply-add),
// comparisons with the same answer for NaN.
#pragma once

#include <immintrin.h>

namespace {

struct Avx2Lanes {
    static constexpr int WIDTH = 4;
    using Value = __m256d;
    using Mask = __m256d;

    static Value broadcast(double x) { return _mm256_set1_pd(x); }
    static Value gather(const double* const* columns, int sample)
    {
        return _mm256_set_pd(columns[3][sample], columns[2][sample], columns[1][sample], columns[0][sample]);
    }
    // Two samples of four columns: two loads of a pair from each column,
    // which unpack into the lanes of either sample. Vector widths only: a
    // scalar lane reads a rate a load either way.
    static void gather_two(const double* const* columns, int sample, Value& first, Value& second)
    {
        const __m256d even = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(columns[0] + sample)),
                                                  _mm_loadu_pd(columns[2] + sample), 1);
        const __m256d odd = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(columns[1] + sample)),
                                                 _mm_loadu_pd(columns[3] + sample), 1);
        first = _mm256_unpacklo_pd(even, odd);
        second = _mm256_unpackhi_pd(even, odd);
    }
    static void store(double* to, Value v) { _mm256_storeu_pd(to, v); }
    static Value load(const double* from) { return _mm256_loadu_pd(from); }
    // In registers: a lane just written to memory by a scalar store would
    // stall a vector load of it.
    static Value insert(Value v, int lane, double x)
    {
        const __m256i lane_mask =
            _mm256_cmpeq_epi64(_mm256_set1_epi64x(lane), _mm256_setr_epi64x(0, 1, 2, 3));
        return _mm256_blendv_pd(v, _mm256_set1_pd(x), _mm256_castsi256_pd(lane_mask));
    }

    static Value add(Value a, Value b) { return _mm256_add_pd(a, b); }
    static Value sub(Value a, Value b) { return _mm256_sub_pd(a, b); }
    static Value mul(Value a, Value b) { return _mm256_mul_pd(a, b); }
    static Value max_of(Value a, Value b) { return _mm256_max_pd(a, b); }
    static Value min_of(Value a, Value b) { return _mm256_min_pd(a, b); }

    static Mask greater(Value a, Value b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static Mask not_greater(Value a, Value b) { return _mm256_cmp_pd(a, b, _CMP_NGT_UQ); }
    static Mask not_greater_equal(Value a, Value b) { return _mm256_cmp_pd(a, b, _CMP_NGE_UQ); }
    static Mask both(Mask a, Mask b) { return _mm256_and_pd(a, b); }
    static Mask either(Mask a, Mask b) { return _mm256_or_pd(a, b); }
    static Mask but_not(Mask a, Mask b) { return _mm256_andnot_pd(b, a); }
    static Value select(Mask m, Value if_true, Value if_false) { return _mm256_blendv_pd(if_false, if_true, m); }
    static unsigned bits(Mask m) { return static_cast<unsigned>(_mm256_movemask_pd(m)); }
    static bool any(Mask m) { return _mm256_testz_pd(m, m) == 0; }
};

}  // namespace
