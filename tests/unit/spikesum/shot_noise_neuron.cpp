/*
 * Wraps the descriptor's function pointers in calls that take and return vectors, so a test can
 * compare results directly. The constructor creates one instance, which the later calls pass back,
 * so state lasts from frame to frame until the destructor. Properties are set first, then begin
 * gives the frame size and rate, then step runs once per frame.
 */
#include "shot_noise_neuron.h"

#include <malloc.h>

#include <cstdlib>

#include "models/model_table.h"
#include "module/allocator.h"

ShotNoiseNeuron::ShotNoiseNeuron()
    : descriptor_(static_cast<ModuleDescriptor*>(std::calloc(1, sizeof(ModuleDescriptor))))
{
    clear_descriptor_words(descriptor_);
    mdx::spikesum::fill_slots(descriptor_);
    descriptor_->instance = descriptor_->create(nullptr);
}

ShotNoiseNeuron::~ShotNoiseNeuron()
{
    // A failed create leaves the instance null, and then only the descriptor is freed.
    if (created()) {
        descriptor_->destroy(descriptor_->instance);
    }
    std::free(descriptor_);
}

int32_t ShotNoiseNeuron::property(const char* name, void* value, int32_t op)
{
    return descriptor_->property(descriptor_->instance, name, value, op);
}

// Taken by value because property needs a mutable pointer.
int32_t ShotNoiseNeuron::set(const char* name, std::vector<double> values)
{
    return property(name, values.data(), PROP_SET);
}

std::vector<double> ShotNoiseNeuron::get(const char* name)
{
    // Stays 0 if the query writes nothing, which gives an empty vector.
    double count = 0.0;
    property(name, &count, PROP_COUNT);
    std::vector<double> values(static_cast<std::size_t>(count));
    property(name, values.data(), PROP_GET);
    return values;
}

int32_t ShotNoiseNeuron::begin(int32_t frame_size, double sample_rate)
{
    return descriptor_->begin(descriptor_->instance, frame_size, sample_rate);
}

StepOutput ShotNoiseNeuron::step(const double* input)
{
    // Its address marks whether step replaced *out: only a new, non-null pointer is read and freed
    // below.
    double callers_buffer[1] = {0.0};
    double* in = const_cast<double*>(input);
    double* out = callers_buffer;
    StepOutput output;
    output.count = descriptor_->step(descriptor_->instance, &in, &out);
    output.out_is_null = out == nullptr;
    if (out != nullptr && out != callers_buffer) {
        // The size must be read and the values copied before the block is freed.
        output.block_bytes = malloc_usable_size(out);
        output.values.assign(out, out + output.count);
        std::free(out);
    }
    return output;
}

int32_t ShotNoiseNeuron::finish()
{
    return descriptor_->finish(descriptor_->instance);
}

InputVerdict ShotNoiseNeuron::check(const std::vector<double>& input)
{
    return mdx::spikesum::input_check(descriptor_->instance, input.data(), static_cast<int64_t>(input.size()));
}

// Strengths come in pairs, so six values make three channels.
void ShotNoiseNeuron::configure(const std::vector<double>& strengths, double threshold, double dead_time)
{
    set("NumChannels", {static_cast<double>(strengths.size() / 2)});
    set("SynapseStrength", strengths);
    set("Threshold", {threshold});
    set("dead_time", {dead_time});
}
