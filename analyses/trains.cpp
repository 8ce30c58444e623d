/*
 * Checks spike-time lists, splits them into trains and answers simple questions about a set of
 * trains. split_list expects a list that check_spike_list accepted, and its trains point into that
 * list, which must outlive them.
 */
#include "analyses/trains.h"

#include <cmath>

Failure check_spike_list(const char* command, Argument argument, const double* values, int64_t count)
{
    for (int64_t k = 0; k < count; ++k) {
        if (std::isnan(values[k]) || values[k] == INFINITY) {
            return refuse_argument(command, "badArgument", argument,
                                   "finite spike times expected, got %g at element %lld", values[k],
                                   static_cast<long long>(k + 1));
        }
    }
    // NaN is already excluded here, so a last value that is not at least 0 is negative and ends a
    // train.
    if (count > 0 && values[count - 1] >= 0) {
        return refuse_argument(command, "badArgument", argument, "a list ending with -1 expected, got %g last",
                               values[count - 1]);
    }
    return Failure{};
}

void split_list(const double* values, int64_t count, Trains* trains)
{
    trains->clear();
    int64_t start = 0;
    for (int64_t k = 0; k < count; ++k) {
        // Any negative value ends a train, and two in a row make an empty one: 0.1, -1, -1 gives
        // trains of 1 and 0 spikes. Values after the last terminator would be left out.
        if (values[k] < 0) {
            trains->push_back(Train{values + start, k - start});
            start = k + 1;
        }
    }
}

Failure check_some_trains(const char* command, Argument argument, const Trains& trains)
{
    if (trains.empty()) {
        return refuse_argument(command, "badArgument", argument, "at least one train expected, got none");
    }
    return Failure{};
}

int64_t first_unfinite_train(const Trains& trains)
{
    for (std::size_t k = 0; k < trains.size(); ++k) {
        for (int64_t i = 0; i < trains[k].count; ++i) {
            if (!std::isfinite(trains[k].times[i])) {
                return static_cast<int64_t>(k);
            }
        }
    }
    return -1;
}

int64_t spike_count(const Trains& trains)
{
    int64_t total = 0;
    for (const Train& train : trains) {
        total += train.count;
    }
    return total;
}
