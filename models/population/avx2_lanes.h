// Lane operations four fibres wide with AVX2. Included only by the file
// compiled with -mavx2, and only reached after a run-time check of the
// processor. Every operation is the plain IEEE one of the scalar lanes:
// separate multiply and add (no fused multiply-add), comparisons with the
// same answer for NaN.
#pragma once

#include <immintrin.h>

namespace {

struct Avx2Lanes {
    static constexpr int WIDTH = 4;
    using Value = __m256d;
    using Mask = __m256d;

    static Value broadcast(double x) { return _mm256_set1_pd(x); }
    // The rate of `sample` in each of four lanes' own columns.
    static Value gather(const double* const* columns, int sample)
    {
        return _mm256_set_pd(columns[3][sample], columns[2][sample], columns[1][sample], columns[0][sample]);
    }
    static void store(double* to, Value v) { _mm256_storeu_pd(to, v); }
    static Value load(const double* from) { return _mm256_loadu_pd(from); }

    static Value add(Value a, Value b) { return _mm256_add_pd(a, b); }
    static Value sub(Value a, Value b) { return _mm256_sub_pd(a, b); }
    static Value mul(Value a, Value b) { return _mm256_mul_pd(a, b); }

    static Mask greater(Value a, Value b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static Mask not_greater_equal(Value a, Value b) { return _mm256_cmp_pd(a, b, _CMP_NGE_UQ); }
    static Mask both(Mask a, Mask b) { return _mm256_and_pd(a, b); }
    static Mask either(Mask a, Mask b) { return _mm256_or_pd(a, b); }
    // a and not b.
    static Mask but_not(Mask a, Mask b) { return _mm256_andnot_pd(b, a); }
    static Value select(Mask m, Value if_true, Value if_false) { return _mm256_blendv_pd(if_false, if_true, m); }
    static unsigned bits(Mask m) { return static_cast<unsigned>(_mm256_movemask_pd(m)); }
    // The lowest lane set in `lanes`, which holds at least one; seldom
    // asked, so a loop that every compiler takes.
    static int lowest(unsigned lanes)
    {
        int lane = 0;
        for (; (lanes & 1u) == 0; lanes >>= 1) {
            ++lane;
        }
        return lane;
    }
};

}  // namespace
