// A rate-level function: the rates of a sweep grouped by the level each was
// measured at.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/failure.h"

struct RateLevel {
    std::vector<double> levels;     // the distinct levels, increasing
    std::vector<double> mean_rate;  // the mean of each level's rates
    std::vector<double> sem;        // its standard error; 0 for a single rate
    std::vector<double> count;      // how many rates each level had
};

// Groups `rate_count` finite rates by their `level_count` finite levels;
// refused (mdx:rate_level:badArgument, naming 'rate') when the counts differ.
Failure rate_level(const double* level, int64_t level_count, const double* rate, int64_t rate_count,
                   RateLevel* result);
