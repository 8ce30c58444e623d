// Drives one shot-noise neuron through the slots of its own descriptor, as
// the commands do, and makes the core's allocations fail on request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "models/spikesum/state.h"
#include "module/input_check.h"
#include "module/module_descriptor.h"
#include "tests/support/allocation_failure.h"

struct StepOutput {
    int32_t count = 0;
    bool out_is_null = false;     // null was stored in *out
    std::size_t block_bytes = 0;  // what the allocator holds for the block
    std::vector<double> values;   // the `count` doubles of the block
};

class ShotNoiseNeuron {
public:
    ShotNoiseNeuron();
    ~ShotNoiseNeuron();
    ShotNoiseNeuron(const ShotNoiseNeuron&) = delete;
    ShotNoiseNeuron& operator=(const ShotNoiseNeuron&) = delete;

    bool created() const { return descriptor_->instance != nullptr; }
    const mdx::spikesum::ShotNoiseState& state() const
    {
        return *static_cast<const mdx::spikesum::ShotNoiseState*>(descriptor_->instance);
    }

    int32_t property(const char* name, void* value, int32_t op);
    int32_t set(const char* name, std::vector<double> values);
    // PROP_COUNT, then PROP_GET of that many doubles.
    std::vector<double> get(const char* name);

    int32_t begin(int32_t frame_size, double sample_rate);
    StepOutput step(const double* input);
    StepOutput step(const std::vector<double>& input) { return step(input.data()); }
    int32_t finish();
    InputVerdict check(const std::vector<double>& input);

    // NumChannels, then SynapseStrength as {magnitude, time_constant} per
    // channel, Threshold and dead_time.
    void configure(const std::vector<double>& strengths, double threshold, double dead_time);

private:
    ModuleDescriptor* descriptor_;
};
