/*
 * Decides from frame size and sample rate alone whether a run's times stay finite.
 */
#include "module/run_limits.h"

#include <cmath>

bool is_runnable_frame(int32_t frame_size, double sample_rate)
{
    // A rate of 0 gives infinity here and is refused below, as is NaN.
    const double sample_period = 1.0 / sample_rate;
    return frame_size >= 0 && sample_rate > 0.0 && sample_rate <= MAX_SAMPLE_RATE && sample_period > 0.0
           && std::isfinite(sample_period) && std::isfinite(sample_period * frame_size);
}
