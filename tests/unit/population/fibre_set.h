// K generators of one model made through its slots, each with its own
// seed, and the random frames the population tests step them over.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "module/build_descriptor.h"
#include "module/module_descriptor.h"
#include "module/spike_block.h"

class FibreSet {
public:
    // Fibre k is created with "seed=<first_seed + k>".
    FibreSet(FillSlots fill_slots, int64_t count, uint64_t first_seed);
    ~FibreSet();
    FibreSet(const FibreSet&) = delete;
    FibreSet& operator=(const FibreSet&) = delete;

    int64_t count() const { return static_cast<int64_t>(instances_.size()); }
    void* const* instances() const { return instances_.data(); }
    template <typename State>
    State& state(int64_t k) { return *static_cast<State*>(instances_[k]); }

    void begin(int32_t frame_size, double sample_rate);
    void set(const char* name, double value);                 // on every fibre
    void set(int64_t fibre, const char* name, double value);  // on one

    // Each fibre's own step, fibre k reading `rates` + k * stride.
    std::vector<std::vector<double>> step_each(const double* rates, int64_t stride);

private:
    ModuleDescriptor slots_{};
    std::vector<void*> instances_;
};

// One list per fibre, kept from frame to frame as a population keeps them.
class FibreLists {
public:
    explicit FibreLists(int64_t count);
    ~FibreLists();
    FibreLists(const FibreLists&) = delete;
    FibreLists& operator=(const FibreLists&) = delete;

    SpikeBlock* blocks() { return blocks_.data(); }
    // Empties every list for the next frame.
    void clear();
    std::vector<std::vector<double>> values() const;

private:
    std::vector<SpikeBlock> blocks_;
};

// Rate frames with silent stretches, negative rates and bursts strong
// enough for spikes in successive samples (and, for the Poisson generator,
// several spikes in one sample).
std::vector<double> random_frame(std::mt19937& engine, int64_t samples, double highest_rate);
