// The random threshold of both spike generators: exponentially distributed
// with mean 1 / sample_period, in units of rate summed over samples.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "models/common/random_generator.h"

// -log(U) for the integer r of a draw, U = (r + 1e-06) / 32767.000002,
// which lies strictly inside (0, 1) for every r in 0..32767, so the
// logarithm is finite and positive.
inline double negative_log_uniform(int32_t r)
{
    const double uniform = (static_cast<double>(r) + 1e-06) / 32767.000002;
    return -std::log(uniform);
}

// negative_log_uniform(r) for every r a draw can give, worked out when the
// plug-in loads: a spike then reads its threshold where it would take a
// logarithm, which costs a generator's spike more than the rest of it.
extern const std::array<double, RANDOM_INTEGER_MAX + 1> NEGATIVE_LOG_UNIFORMS;

// The threshold that the integer r (0..32767) gives, positive for a
// positive finite sample period.
inline double threshold_of(int32_t r, double sample_period)
{
    return NEGATIVE_LOG_UNIFORMS[static_cast<uint32_t>(r) & RANDOM_INTEGER_MAX] / sample_period;
}

// One integer per draw. The table's entry for the generator's next draw is
// fetched toward the cache now: by the next spike, the rates a population
// streams through have pushed the table out of the nearest caches, and the
// load would stand between the spike and its generator's next sample.
inline double threshold_draw(RandomGenerator& generator, double sample_period)
{
    const double threshold = threshold_of(random_next(generator), sample_period);
#if defined(__GNUC__)
    if (generator.feed == nullptr) {
        __builtin_prefetch(&NEGATIVE_LOG_UNIFORMS[random_integer_at(generator.state + RANDOM_STEP)]);
    }
#endif
    return threshold;
}

// The largest threshold a draw can give, that of r = 0: about 24.2 / sample_period.
inline double largest_threshold(double sample_period)
{
    return threshold_of(0, sample_period);
}
