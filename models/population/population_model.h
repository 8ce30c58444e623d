// What the population engine needs of the model whose instances it runs.
// A model that can run many instances in one handle defines one and names
// it in its model-table entry: the generators in their fibres.cpp (with the
// lanes of fibre_face.h), the neuron in its neurons.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "models/common/frame_check.h"
#include "models/common/seed_argument.h"
#include "models/population/lanes/lane_path.h"
#include "models/population/population.h"
#include "module/build_descriptor.h"
#include "module/input_check.h"
#include "module/model_entry.h"
#include "module/module_descriptor.h"

// What one frame gives `count` instances of one call. A model of rates
// reads instance j's column at rates.first + j * rates.stride; a model of
// trains reads instance j's channels' trains from `trains`, channel after
// channel, instance j + 1's first channel after instance j's last.
struct InstanceInput {
    FibreRates rates;
    const double* const* trains;
};

// One frame of `count` instances, each list appended to its own block,
// terminators included, as the instance's single step would give it. False
// when a block could not grow or an interrupt request was seen: the frame
// is abandoned there.
using InstanceStep = bool (*)(void* const* instances, SpikeBlock* blocks, int64_t count, InstanceInput input,
                              LanePath path);

struct PopulationModel {
    FillSlots fill_slots;                 // one instance's routines
    InputCheck input_check;               // one instance's input check
    FillSlots fill_population_slots;      // the routines of population.h over this model
    ModelInput input;                     // what one instance's frame holds
    // Models of rates: samples one instance's step reads, and what it gives per frame.
    int32_t (*frame_size)(const void* instance);
    RateFrameOutput (*frame_output)(const void* instance);
    // Models of trains: how many trains one instance's step reads.
    int64_t (*channels)(const void* instance);
    InstanceStep step_instances;
    // Names of the properties with a value of their own in each instance,
    // null-ended; every other property takes one value for all.
    const char* const* per_instance_properties;
    // Models of trains: the property that sets how many trains an instance
    // reads; setting it discards the population's Inputs.
    const char* channels_property;
    // The size of one instance's record when it owns no other memory, so
    // that a copy byte for byte is the same instance and a record made by
    // fill_slots' create is released by std::free; 0 when it owns memory
    // and only its own destroy may release it.
    std::size_t record_bytes;
    // A model that draws a random stream: one instance made as create makes
    // it from an argument holding `seed`, so that the population reads its
    // loader's text once, not once more per instance. Null for a model that
    // draws none: each instance is made by create with no argument.
    void* (*create_seeded)(const SeedWord& seed);
};

// A model's fill_population_slots: the routines of population.h over
// `model`, with `property_slot` population_property, or null for a model
// without properties.
template <const PopulationModel& model, PropertySlot property_slot>
void fill_population_slots(ModuleDescriptor* descriptor)
{
    descriptor->create = [](const char* argument) { return population_create(model, argument); };
    descriptor->destroy = population_destroy;
    descriptor->begin = population_begin;
    descriptor->step = population_step;
    descriptor->finish = population_finish;
    descriptor->property = property_slot;
}
