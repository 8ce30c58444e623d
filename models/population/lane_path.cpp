/*
 * Picks AVX2 where it is built in and the processor reports it.
 */
#include "models/population/lane_path.h"

LanePath best_lane_path()
{
#if defined(MDX_AVX2_LANES)
    static const bool has_avx2 = __builtin_cpu_supports("avx2");
    if (has_avx2) {
        return LanePath::avx2;
    }
#endif
    return LanePath::scalar;
}
