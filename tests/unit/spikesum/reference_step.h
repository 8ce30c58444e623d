// A plain reading of the shot-noise neuron's frame step, kept apart from the
// model's code so that the model can be checked against it bit for bit. It
// stays as simple as the rules it follows, however the model is tuned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ReferenceChannel {
    double magnitude;
    double time_constant;
};

class ReferenceNeuron {
public:
    ReferenceNeuron(const std::vector<ReferenceChannel>& channels, double threshold, double dead_time);

    void begin(int32_t frame_size, double sample_rate);
    // Reads the N trains of `input` and returns the frame's output train,
    // its terminator included.
    std::vector<double> step(const std::vector<double>& input);

    // What carries over to the next frame.
    const std::vector<double>& conductances() const { return conductance_; }
    double total_conductance() const { return total_conductance_; }
    double last_event_time() const { return last_event_time_; }
    double last_spike_time() const { return last_spike_time_; }

private:
    void handle_spike(double t, std::size_t channel, std::vector<double>& output);

    std::vector<ReferenceChannel> channels_;
    std::vector<double> conductance_;
    double threshold_;
    double dead_time_;
    double frame_duration_ = 0.0;
    double last_event_time_ = 0.0;
    double last_spike_time_ = 0.0;
    double total_conductance_ = 0.0;
};
