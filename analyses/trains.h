// Spike trains as the analyses read them: each train a run of times in
// seconds that stays where the caller holds it (a host's array, a numpy
// array, a stretch of a spike-time list). Nothing here copies a time.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/argument.h"

struct Train {
    const double* times;  // may be null when count is 0
    int64_t count;
};
using Trains = std::vector<Train>;

// Refuses a spike-time list that holds NaN or +Inf (-Inf is a terminator) or
// whose last value is not a terminator; an empty list holds no train.
Failure check_spike_list(const char* command, Argument argument, const double* values, int64_t count);

// The trains of a checked spike-time list, terminators left out.
void split_list(const double* values, int64_t count, Trains* trains);

// Refuses a set of no trains, for the analyses that average over trains.
Failure check_some_trains(const char* command, Argument argument, const Trains& trains);

// The index (from 0) of the first train that holds a time that is not
// finite, or -1 when every time is finite.
int64_t first_unfinite_train(const Trains& trains);

// How many spike times the trains hold in all.
int64_t spike_count(const Trains& trains);
