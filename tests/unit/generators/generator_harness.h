// Drives one generator through the slots of its descriptor, as a command would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "module/allocator.h"
#include "module/module_descriptor.h"
#include "tests/support/allocation_failure.h"

using FillSlots = void (*)(ModuleDescriptor*);

struct StepOutput {
    int32_t count = 0;
    bool block_handed_over = false;  // a block was stored in *out
    bool out_is_null = false;        // null was stored in *out
    std::size_t block_bytes = 0;     // what the allocator holds for the block
    std::vector<double> values;      // the `count` doubles of the block
};

class Generator {
public:
    Generator(FillSlots fill_slots, const char* argument = nullptr);
    ~Generator();
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    bool created() const { return descriptor_.instance != nullptr; }
    const ModuleDescriptor& descriptor() const { return descriptor_; }

    template <typename State>
    State& state() { return *static_cast<State*>(descriptor_.instance); }

    int32_t begin(int32_t frame_size, double sample_rate);
    StepOutput step(const double* rates);
    StepOutput step(const std::vector<double>& rates) { return step(rates.data()); }
    int32_t property(const char* name, double* value, int32_t op);

private:
    ModuleDescriptor descriptor_{};
};

// The trains of a spike-time list, each without its terminator.
std::vector<std::vector<double>> split_trains(const std::vector<double>& list);
