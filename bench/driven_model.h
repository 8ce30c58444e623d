// A model behind its descriptor, as the commands drive it.
#pragma once

#include <cstdlib>

#include "module/build_descriptor.h"

// Owns one descriptor from construction to destruction. Copying is deleted because two copies
// would release the same descriptor twice.
class DrivenModel {
public:
    DrivenModel(FillSlots fill_slots, const char* argument) : descriptor_(build_descriptor(fill_slots, argument)) {}
    ~DrivenModel() { release_descriptor(descriptor_); }
    DrivenModel(const DrivenModel&) = delete;
    DrivenModel& operator=(const DrivenModel&) = delete;

    const void* instance() const { return descriptor_->instance; }
    // The value travels as a bare pointer without a length, so the caller must supply as many
    // doubles as the named property reads.
    void set(const char* name, double* value) { descriptor_->property(descriptor_->instance, name, value, PROP_SET); }
    void begin(int32_t frame_size, double sample_rate)
    {
        descriptor_->begin(descriptor_->instance, frame_size, sample_rate);
    }
    // One frame; returns the count and frees the block.
    int32_t step(const double* input)
    {
        double* in = const_cast<double*>(input);
        // Starts as null so that the free below does nothing if the step hands over no block.
        double* out = nullptr;
        const int32_t count = descriptor_->step(descriptor_->instance, &in, &out);
        std::free(out);
        return count;
    }

private:
    ModuleDescriptor* descriptor_;
};
