#include "models/population/train_wiring.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "models/population/population_state.h"
#include "module/allocator.h"

namespace {

template <typename T>
T* allocate(int64_t count)
{
    return static_cast<T*>(core_calloc(static_cast<std::size_t>(count > 0 ? count : 1), sizeof(T)));
}

void release_inputs(TrainWiring& wiring)
{
    std::free(wiring.inputs);
    std::free(wiring.read);
    std::free(wiring.channel_trains);
    wiring.inputs = nullptr;
    wiring.read = nullptr;
    wiring.channel_trains = nullptr;
}

// Train starts for `trains` trains, in place of the wiring's own.
bool make_train_starts(TrainWiring& wiring, int64_t trains)
{
    auto* starts = allocate<const double*>(trains + 1);
    if (starts == nullptr) {
        return false;
    }
    std::free(wiring.train_starts);
    wiring.train_starts = starts;
    wiring.trains_read = trains;
    return true;
}

bool is_train_index(double value)
{
    return value >= 1 && value <= static_cast<double>(MAX_TRAIN_INDEX) && std::floor(value) == value;
}

// INPUT_OK when the train at `train` (index `start` of the input) holds
// finite times that do not go back, up to its end; `end` is then the index
// of its terminator.
InputVerdict check_one_train(const double* data, int64_t start, int64_t available, int64_t train, int64_t& end)
{
    double previous = 0.0;
    for (int64_t index = start; index < available; ++index) {
        const double value = data[index];
        if (value < 0) {
            end = index;
            return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 0, 0};
        }
        if (!std::isfinite(value)) {
            return InputVerdict{INPUT_NOT_FINITE, INPUT_UNIT_VALUES, 0, index};
        }
        if (value < previous) {
            return InputVerdict{INPUT_NOT_ORDERED, INPUT_UNIT_VALUES, train, index};
        }
        previous = value;
    }
    end = available;
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 0, 0};
}

// The first channel, counted from 0, that reads a train past the `held` ones.
int64_t first_channel_past(const TrainWiring& wiring, int64_t held)
{
    int64_t channel = 0;
    while (wiring.inputs[channel] < held) {
        ++channel;
    }
    return channel;
}

// Where the trains the input must hold end (one past the last one's
// terminator), when every value up to there is finite and no train goes
// back in time, read by a channel or not; else -1. A loop without a branch
// per train, for inputs that pass, which nearly all do.
int64_t end_of_sound_trains(const TrainWiring& wiring, const double* data, int64_t available)
{
    int64_t trains = 0;
    double previous = 0.0;
    bool suspect = false;
    int64_t index = 0;
    for (; index < available && trains < wiring.trains_read; ++index) {
        const double value = data[index];
        const bool terminator = value < 0;
        const bool sound = (value >= previous) & (value <= DBL_MAX);
        suspect |= !terminator & !sound;
        previous = terminator ? 0.0 : value;
        trains += terminator;
    }
    return trains == wiring.trains_read && !suspect ? index : -1;
}

// Train by train, for the verdict on an input that did not pass at once.
InputVerdict check_train_by_train(const TrainWiring& wiring, const double* data, int64_t available)
{
    int64_t start = 0;
    for (int64_t train = 0; train < wiring.trains_read; ++train) {
        int64_t end = start;
        if (wiring.read == nullptr || wiring.read[train] != 0) {
            const InputVerdict verdict = check_one_train(data, start, available, train, end);
            if (verdict.status != INPUT_OK) {
                return verdict;
            }
        } else {
            while (end < available && !(data[end] < 0)) {
                ++end;
            }
        }
        if (end == available) {
            if (wiring.inputs == nullptr) {
                return InputVerdict{INPUT_TOO_SHORT, INPUT_UNIT_TRAINS, wiring.trains_read, train};
            }
            const int64_t channel = first_channel_past(wiring, train);
            return InputVerdict{INPUT_MISSING_TRAIN, INPUT_UNIT_TRAINS, channel, wiring.inputs[channel]};
        }
        start = end + 1;
    }
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, start, available};
}

}  // namespace

bool wire_channels(Population& population)
{
    TrainWiring& wiring = population.wiring;
    release_inputs(wiring);
    if (wiring.channel_starts == nullptr) {
        wiring.channel_starts = allocate<int64_t>(population.count + 1);
        if (wiring.channel_starts == nullptr) {
            return false;
        }
    }
    int64_t channels = 0;
    for (int64_t k = 0; k < population.count; ++k) {
        wiring.channel_starts[k] = channels;
        channels += population.model->channels(population.instances[k]);
    }
    wiring.channel_starts[population.count] = channels;
    wiring.channels = channels;
    if (!make_train_starts(wiring, channels)) {
        wiring.channels = 0;
        wiring.trains_read = 0;
        return false;
    }
    return true;
}

void release_wiring(TrainWiring& wiring)
{
    release_inputs(wiring);
    std::free(wiring.channel_starts);
    std::free(wiring.train_starts);
    wiring = TrainWiring{};
}

int32_t set_inputs(TrainWiring& wiring, const double* values)
{
    int64_t trains = 0;
    for (int64_t channel = 0; channel < wiring.channels; ++channel) {
        if (!is_train_index(values[channel])) {
            return PROP_REFUSED;
        }
        trains = std::max(trains, static_cast<int64_t>(values[channel]));
    }
    auto* inputs = allocate<int64_t>(wiring.channels);
    auto* read = allocate<char>(trains);
    auto* channel_trains = allocate<const double*>(wiring.channels);
    auto* train_starts = allocate<const double*>(trains + 1);
    if (inputs == nullptr || read == nullptr || channel_trains == nullptr || train_starts == nullptr) {
        std::free(inputs);
        std::free(read);
        std::free(channel_trains);
        std::free(train_starts);
        return PROP_NO_MEMORY;
    }
    for (int64_t channel = 0; channel < wiring.channels; ++channel) {
        inputs[channel] = static_cast<int64_t>(values[channel]) - 1;
        read[inputs[channel]] = 1;
    }
    release_inputs(wiring);
    std::free(wiring.train_starts);
    wiring.inputs = inputs;
    wiring.read = read;
    wiring.channel_trains = channel_trains;
    wiring.train_starts = train_starts;
    wiring.trains_read = trains;
    return PROP_OK;
}

void get_inputs(const TrainWiring& wiring, double* values)
{
    for (int64_t channel = 0; channel < wiring.channels; ++channel) {
        values[channel] = static_cast<double>(wiring.inputs == nullptr ? channel : wiring.inputs[channel]) + 1.0;
    }
}

InputVerdict check_wired_trains(const TrainWiring& wiring, const double* data, int64_t available)
{
    const int64_t end = end_of_sound_trains(wiring, data, available);
    if (end >= 0) {
        return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, end, available};
    }
    return check_train_by_train(wiring, data, available);
}

// Trains are a few values long, so a loop that branches on each
// terminator would guess wrong about once a train. This one branches on
// nothing but its end: the slot after the present train's takes every
// value's successor, and keeps the one after its terminator.
void find_trains(TrainWiring& wiring, const double* input)
{
    const double** starts = wiring.train_starts;
    starts[0] = input;
    int64_t train = 0;
    for (const double* scan = input; train < wiring.trains_read; ++scan) {
        starts[train + 1] = scan + 1;
        train += *scan < 0;
    }
}

const double* const* channel_trains(TrainWiring& wiring, int64_t first, int64_t last)
{
    if (wiring.inputs == nullptr) {
        return wiring.train_starts + first;
    }
    for (int64_t channel = first; channel < last; ++channel) {
        wiring.channel_trains[channel] = wiring.train_starts[wiring.inputs[channel]];
    }
    return wiring.channel_trains + first;
}
