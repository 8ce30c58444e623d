/*
 * Turns trains into one flat array of intervals and summarises that array. interval_count gives
 * the size that fill_intervals needs, and both visit the trains alike, so they must change
 * together. check_forward belongs before the histogram, whose bin index relies on intervals of at
 * least 0.
 */
#include "analyses/intervals.h"

#include <algorithm>
#include <cmath>

#include "analyses/bins.h"

int64_t interval_count(const Trains& trains)
{
    int64_t count = 0;
    for (const Train& train : trains) {
        // An empty train would otherwise subtract one from the total.
        count += std::max<int64_t>(train.count - 1, 0);
    }
    return count;
}

Failure check_forward(const char* command, const Trains& trains)
{
    for (const Train& train : trains) {
        for (int64_t i = 1; i < train.count; ++i) {
            const double interval = train.times[i] - train.times[i - 1];
            // Equal successive times pass, giving an interval of 0.
            if (interval < 0) {
                return refuse_argument(command, "badArgument", Argument{1, "trains"},
                                       "spike times that do not go backwards expected, got an interval of %g s",
                                       interval);
            }
        }
    }
    return Failure{};
}

void fill_intervals(const Trains& trains, double* intervals)
{
    for (const Train& train : trains) {
        for (int64_t i = 1; i < train.count; ++i) {
            *intervals++ = train.times[i] - train.times[i - 1];
        }
    }
}

void isi_cv(const double* intervals, int64_t count, double* cv, double* mean_interval)
{
    double sum = 0;
    for (int64_t k = 0; k < count; ++k) {
        sum += intervals[k];
    }
    // Without intervals this is 0 / 0, so the mean is reported as NaN.
    const double mean = sum / static_cast<double>(count);
    *mean_interval = mean;
    if (count < 2) {
        *cv = NAN;
        return;
    }
    double squares = 0;
    for (int64_t k = 0; k < count; ++k) {
        squares += (intervals[k] - mean) * (intervals[k] - mean);
    }
    *cv = std::sqrt(squares / static_cast<double>(count - 1)) / mean;
}

void isi_histogram(const double* intervals, int64_t count, double width, double longest, int64_t bins,
                   double* counts, double* centres)
{
    std::fill(counts, counts + bins, 0.0);
    const auto last = static_cast<double>(bins);
    for (int64_t k = 0; k < count; ++k) {
        if (intervals[k] < longest) {
            // The limit keeps an interval within rounding of longest in the last bin; a negative
            // interval would index before the start of counts.
            counts[static_cast<int64_t>(std::min(bin_of(intervals[k], width), last)) - 1] += 1;
        }
    }
    for (int64_t k = 0; k < bins; ++k) {
        const double start = static_cast<double>(k) * width;
        // The last bin ends at longest, so its centre shifts when width does not divide it evenly.
        const double stop = k + 1 < bins ? static_cast<double>(k + 1) * width : longest;
        centres[k] = (start + stop) / 2;
    }
}
