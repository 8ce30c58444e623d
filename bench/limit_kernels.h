// What the models' per-sample loops are judged against, run on the same
// arrays in the same benchmark program.
#pragma once

#include <cstdint>

// The loop-carried chain alone: one subtraction and one comparison per
// sample, restarting the threshold when it runs out. Returns the restarts.
int64_t limit_chain(const double* rates, int64_t count, double threshold);

// The memory floor: a plain sum with several accumulators.
double limit_sum(const double* rates, int64_t count);
