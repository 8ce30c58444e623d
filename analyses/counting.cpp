/*
 * Counts spikes against time in three ways: over one window per train, in the bins of a histogram
 * pooled over trains, and in consecutive windows kept apart for each train. The computing
 * functions check nothing themselves and write into arrays sized by the caller, so the window must
 * have passed check_window, and the bin or window count must come from count_bins or
 * count_windows, before they run.
 */
#include "analyses/counting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analyses/bins.h"

Failure check_window(Argument argument, const double* bounds, int64_t count, const char* got)
{
    const bool two = bounds != nullptr && count == 2;
    // The count is tested before the bounds are read; equal bounds are refused too, because
    // train_rate divides by their difference.
    if (two && std::isfinite(bounds[0]) && std::isfinite(bounds[1]) && bounds[0] < bounds[1]) {
        return Failure{};
    }
    char shown[64];
    if (two) {
        std::snprintf(shown, sizeof shown, "[%g %g]", bounds[0], bounds[1]);
    }
    return refuse_argument("train_rate", "badArgument", argument,
                           "[start stop] in seconds, start < stop, expected, got %s", two ? shown : got);
}

void train_rate(const Trains& trains, double start, double stop, double* per_train, double* rate)
{
    const double length = stop - start;
    double sum = 0;
    for (std::size_t k = 0; k < trains.size(); ++k) {
        int64_t inside = 0;
        for (int64_t i = 0; i < trains[k].count; ++i) {
            const double time = trains[k].times[i];
            inside += time >= start && time < stop;
        }
        // The mean below weights each train equally, whatever its number of spikes.
        per_train[k] = static_cast<double>(inside) / length;
        sum += per_train[k];
    }
    *rate = sum / static_cast<double>(trains.size());
}

void train_psth(const Trains& trains, double width, double duration, int64_t bins, double* rate, double* centres,
                double* counts)
{
    std::fill(counts, counts + bins, 0.0);
    const auto last = static_cast<double>(bins);
    for (const Train& train : trains) {
        for (int64_t i = 0; i < train.count; ++i) {
            const double time = train.times[i];
            if (time >= 0 && time < duration) {
                // A time just below duration can count as on its edge and get bin bins + 1: with
                // width 0.1 and duration 0.3, a time one unit below 0.3 gets bin 4 and is put back
                // into bin 3.
                counts[static_cast<int64_t>(std::min(bin_of(time, width), last)) - 1] += 1;
            }
        }
    }
    const auto train_count = static_cast<double>(trains.size());
    for (int64_t k = 0; k < bins; ++k) {
        const double start = static_cast<double>(k) * width;
        // The last bin may be narrower, and its rate is divided by its real width: width 0.1 and
        // duration 0.25 give a last bin from 0.2 to 0.25, centred at 0.225.
        const double stop = k + 1 < bins ? static_cast<double>(k + 1) * width : duration;
        const double bin_width = stop - start;
        rate[k] = counts[k] / (train_count * bin_width);
        centres[k] = start + bin_width / 2;
    }
}

Failure count_windows(const char* command, Argument duration_argument, double window, double duration,
                      int64_t* windows)
{
    // The bin that holds duration is the first window not completed: 1.0 s in windows of 0.3 s
    // falls in bin 4, so 3 are whole.
    const double whole = bin_of(duration, window) - 1;
    // Written as a negation so that a NaN is refused as well.
    if (!(whole >= 1)) {
        return refuse_argument(command, "badArgument", duration_argument,
                               "at least one window of %g s expected, got %g s", window, duration);
    }
    int64_t bins = 0;
    // Called for its limit on the number of bins; the count returned is the whole number computed
    // above.
    if (Failure failure = count_bins(command, whole * window, window, &bins)) {
        return failure;
    }
    *windows = static_cast<int64_t>(whole);
    return Failure{};
}

void fano_factor(const Trains& trains, double window, int64_t windows, double* counts, double* factor)
{
    const int64_t values = windows * static_cast<int64_t>(trains.size());
    std::fill(counts, counts + values, 0.0);
    const auto last = static_cast<double>(windows);
    for (std::size_t k = 0; k < trains.size(); ++k) {
        double* column = counts + static_cast<int64_t>(k) * windows;
        for (int64_t i = 0; i < trains[k].count; ++i) {
            const double time = trains[k].times[i];
            if (time >= 0) {
                const double index = bin_of(time, window);
                // Spikes after the last whole window are dropped rather than moved into it, since
                // that would inflate its count.
                if (index <= last) {
                    column[static_cast<int64_t>(index) - 1] += 1;
                }
            }
        }
    }
    double sum = 0;
    for (int64_t k = 0; k < values; ++k) {
        sum += counts[k];
    }
    const double mean = sum / static_cast<double>(values);
    // This also covers no values at all, where the mean is 0 / 0.
    if (values < 2 || mean == 0) {
        *factor = NAN;
        return;
    }
    double squares = 0;
    for (int64_t k = 0; k < values; ++k) {
        squares += (counts[k] - mean) * (counts[k] - mean);
    }
    *factor = squares / static_cast<double>(values - 1) / mean;
}
