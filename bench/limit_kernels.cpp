/*
 * Two plain loops to time: in one each step waits for the result of the last, in the other four
 * separate sums can advance side by side.
 */
#include "bench/limit_kernels.h"

int64_t limit_chain(const double* rates, int64_t count, double threshold)
{
    double left = threshold;
    int64_t restarts = 0;
    for (int64_t sample = 0; sample < count; ++sample) {
        if (left > rates[sample]) {
            left -= rates[sample];
        } else {
            // What overshoots the threshold is dropped: threshold 3 with rates 2, 2, 2 restarts
            // once, at the second sample, and ends with 1 left.
            left = threshold;
            ++restarts;
        }
    }
    return restarts;
}

double limit_sum(const double* rates, int64_t count)
{
    double sums[4] = {0, 0, 0, 0};
    int64_t sample = 0;
    for (; sample + 4 <= count; sample += 4) {
        sums[0] += rates[sample];
        sums[1] += rates[sample + 1];
        sums[2] += rates[sample + 2];
        sums[3] += rates[sample + 3];
    }
    for (; sample < count; ++sample) {
        sums[0] += rates[sample];
    }
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}
