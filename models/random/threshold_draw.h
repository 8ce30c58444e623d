// The random threshold of both spike generators: exponentially distributed
// with mean 1 / sample_period, in units of rate summed over samples.
#pragma once

#include <cmath>

#include "models/random/random_generator.h"

// U = (r + 1e-06) / 32767.000002 lies strictly inside (0, 1) for every r in
// 0..32767, so the logarithm is finite and the threshold positive for a
// positive finite sample period. One integer per draw.
inline double threshold_draw(RandomGenerator& generator, double sample_period)
{
    const double uniform = (static_cast<double>(random_next(generator)) + 1e-06) / 32767.000002;
    return -std::log(uniform) / sample_period;
}
