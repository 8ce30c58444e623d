/*
 * Chooses between the AVX2 and the scalar lanes at run time and forwards each frame to them
 * unchanged. The step functions do not test the processor themselves, so a caller passes a path
 * that best_lane_path gave.
 */
#include "models/population/lane_kernels.h"

#include "models/population/lane_paths.h"

LanePath best_lane_path()
{
#if defined(MDX_AVX2_LANES)
    // Static, so the processor is asked once and later calls reuse the answer.
    static const bool has_avx2 = __builtin_cpu_supports("avx2");
    if (has_avx2) {
        return LanePath::avx2;
    }
#endif
    return LanePath::scalar;
}

bool step_poisson_fibres(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates,
                         [[maybe_unused]] LanePath path)
{
#if defined(MDX_AVX2_LANES)
    if (path == LanePath::avx2) {
        return step_poisson_fibres_avx2(fibres, blocks, count, rates);
    }
#endif
    return step_poisson_fibres_scalar(fibres, blocks, count, rates);
}

bool step_refractory_fibres(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates,
                            [[maybe_unused]] LanePath path)
{
#if defined(MDX_AVX2_LANES)
    if (path == LanePath::avx2) {
        return step_refractory_fibres_avx2(fibres, blocks, count, rates);
    }
#endif
    return step_refractory_fibres_scalar(fibres, blocks, count, rates);
}
