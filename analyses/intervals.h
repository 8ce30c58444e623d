// The intervals between successive spikes of each train; none spans two
// trains.
#pragma once

#include <cstdint>

#include "analyses/trains.h"

// How many intervals the trains hold.
int64_t interval_count(const Trains& trains);

// Refuses trains whose times go backwards, naming argument #1 'trains'.
Failure check_forward(const char* command, const Trains& trains);

// The interval_count(trains) intervals, train after train.
void fill_intervals(const Trains& trains, double* intervals);

// The intervals' coefficient of variation (sample standard deviation over
// the mean; NaN with fewer than two) and their mean in seconds.
void isi_cv(const double* intervals, int64_t count, double* cv, double* mean_interval);

// The intervals below `longest` counted in `bins` bins of `width`
// (count_bins(longest, width)), the last bin ending at `longest`, and the
// bins' centres in seconds.
void isi_histogram(const double* intervals, int64_t count, double width, double longest, int64_t bins,
                   double* counts, double* centres);
