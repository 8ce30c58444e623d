#include "models/population/train_wiring.h"

#include <algorithm>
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
    auto* starts = allocate<const double*>(trains);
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
    auto* train_starts = allocate<const double*>(trains);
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

void find_trains(TrainWiring& wiring, const double* input)
{
    const double* scan = input;
    for (int64_t train = 0; train < wiring.trains_read; ++train) {
        wiring.train_starts[train] = scan;
        while (!(*scan < 0)) {
            ++scan;
        }
        ++scan;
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
