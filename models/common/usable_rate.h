// The rate a generator integrates for a sample: a rate that is not finite
// counts as 0, since it would make the drive, and so a spike time, NaN or
// keep its spikes from ending.
#pragma once

#include <cmath>

inline double usable_rate(double rate)
{
    return std::isfinite(rate) ? rate : 0.0;
}
