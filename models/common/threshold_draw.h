// The random threshold of both spike generators: exponentially distributed
// with mean 1 / sample_period, in units of rate summed over samples.
#pragma once

#include <cmath>
#include <cstdint>

#include "models/common/random_generator.h"

// The threshold that the integer r gives. U = (r + 1e-06) / 32767.000002
// lies strictly inside (0, 1) for every r in 0..32767, so the logarithm is
// finite and the threshold positive for a positive finite sample period.
inline double threshold_of(int32_t r, double sample_period)
{
    const double uniform = (static_cast<double>(r) + 1e-06) / 32767.000002;
    return -std::log(uniform) / sample_period;
}

// One integer per draw.
inline double threshold_draw(RandomGenerator& generator, double sample_period)
{
    return threshold_of(random_next(generator), sample_period);
}

// The largest threshold a draw can give, that of r = 0: about 24.2 / sample_period.
inline double largest_threshold(double sample_period)
{
    return threshold_of(0, sample_period);
}
