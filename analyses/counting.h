// Spikes counted in windows of time: over one window per train, in the bins
// of a PSTH, in the consecutive counting windows of the Fano factor.
#pragma once

#include <cstdint>

#include "analyses/trains.h"

// The window of train_rate, argument `argument`: the `count` values at
// `bounds`, which must be two finite times, start < stop. Refused as
// mdx:train_rate:badArgument, showing two bounds by their values and
// anything else as `got` describes it (bounds is null when what came holds
// no real numbers).
Failure check_window(Argument argument, const double* bounds, int64_t count, const char* got);

// Rates in spikes per second over start <= t < stop (start < stop):
// per_train[k] for train k (trains.size() of them) and their mean in *rate.
void train_rate(const Trains& trains, double start, double stop, double* per_train, double* rate);

// The PSTH of at least one train over 0 <= t < duration in `bins` bins of
// `width` (count_bins(duration, width)), the last bin ending at duration:
// each of the three outputs holds `bins` values, the rate in spikes per
// second per train, the bin's centre in seconds and its spike count.
void train_psth(const Trains& trains, double width, double duration, int64_t bins, double* rate, double* centres,
                double* counts);

// The whole counting windows of `window` seconds that end at or before
// `duration`; refused as mdx:<command>:badArgument (naming `duration`)
// when there is none, or as tooManyBins when they are too many to count.
Failure count_windows(const char* command, Argument duration_argument, double window, double duration,
                      int64_t* windows);

// The spike counts of every train in `windows` windows of `window` seconds
// from 0, a windows x trains.size() matrix in column order, and their
// sample variance over their mean (NaN with fewer than two counts or no
// spike).
void fano_factor(const Trains& trains, double window, int64_t windows, double* counts, double* factor);
