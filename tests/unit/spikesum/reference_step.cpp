#include "reference_step.h"

#include <cmath>

namespace {
// A train as the merge sees it: its times, the next one to take, and when it
// arrived at that time. Of two trains waiting at the same time, the one that
// arrived there last goes first: at the start the higher channel, later the
// train that has just moved on.
struct Train {
    std::vector<double> times;
    std::size_t next = 0;
    long arrival = 0;
};

std::vector<Train> read_trains(const std::vector<double>& input, std::size_t count)
{
    std::vector<Train> trains(count);
    std::size_t position = 0;
    for (std::size_t channel = 0; channel < count; ++channel) {
        while (!(input[position] < 0)) {
            trains[channel].times.push_back(input[position]);
            ++position;
        }
        ++position;
        trains[channel].arrival = static_cast<long>(channel);
    }
    return trains;
}

bool goes_first(const Train& candidate, const Train& best)
{
    const double a = candidate.times[candidate.next];
    const double b = best.times[best.next];
    return a < b || (a == b && candidate.arrival > best.arrival);
}

// The channel whose train holds the next spike to handle, or -1 when every
// train is used up.
long next_channel(const std::vector<Train>& trains)
{
    long chosen = -1;
    for (std::size_t channel = 0; channel < trains.size(); ++channel) {
        const Train& train = trains[channel];
        if (train.next == train.times.size()) {
            continue;
        }
        if (chosen < 0 || goes_first(train, trains[static_cast<std::size_t>(chosen)])) {
            chosen = static_cast<long>(channel);
        }
    }
    return chosen;
}
}  // namespace

ReferenceNeuron::ReferenceNeuron(const std::vector<ReferenceChannel>& channels, double threshold, double dead_time)
    : channels_(channels), conductance_(channels.size(), 0.0), threshold_(threshold), dead_time_(dead_time)
{
}

void ReferenceNeuron::begin(int32_t frame_size, double sample_rate)
{
    const double sample_period = 1.0 / sample_rate;
    frame_duration_ = sample_period * frame_size;
    conductance_.assign(channels_.size(), 0.0);
    last_event_time_ = 0.0;
    last_spike_time_ = 0.0;
}

std::vector<double> ReferenceNeuron::step(const std::vector<double>& input)
{
    last_event_time_ -= frame_duration_;
    last_spike_time_ -= frame_duration_;
    std::vector<Train> trains = read_trains(input, channels_.size());
    std::vector<double> output;
    long arrivals = static_cast<long>(trains.size());
    for (long channel = next_channel(trains); channel >= 0; channel = next_channel(trains)) {
        Train& train = trains[static_cast<std::size_t>(channel)];
        handle_spike(train.times[train.next], static_cast<std::size_t>(channel), output);
        ++train.next;
        train.arrival = arrivals++;
    }
    output.push_back(-1.0);
    return output;
}

void ReferenceNeuron::handle_spike(double t, std::size_t channel, std::vector<double>& output)
{
    if (dead_time_ > t - last_spike_time_) {
        return;
    }
    const double dt = t - last_event_time_;
    last_event_time_ = t;
    total_conductance_ = 0.0;
    for (std::size_t m = 0; m < channels_.size(); ++m) {
        // A channel whose time constant is Inf keeps its conductance, however
        // long the time, even an endless one.
        const double tau = channels_[m].time_constant;
        const double factor = std::isinf(tau) ? 1.0 : std::exp((-dt) / tau);
        conductance_[m] = conductance_[m] * factor;
        total_conductance_ += conductance_[m];
    }
    conductance_[channel] += channels_[channel].magnitude;
    total_conductance_ += channels_[channel].magnitude;
    if (threshold_ > total_conductance_) {
        return;
    }
    output.push_back(t);
    last_spike_time_ = t;
    conductance_.assign(channels_.size(), 0.0);
}
