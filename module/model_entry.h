// One model as the model table lists it: everything a loader, a command, a
// test or a front-end needs to build it and to drive it safely.
#pragma once

#include <cstdint>

#include "module/build_descriptor.h"
#include "module/input_check.h"

// What the population engine (models/population) needs of a model.
struct PopulationModel;

// What a model's frame holds, for the tests and front-ends that treat every
// model of one kind alike.
enum class ModelInput {
    spike_trains,  // trains of spike times, each ended by a negative value
    rate_samples,  // one rate per sample, frame_size of them
};

struct ModelEntry {
    const char* name;         // the model's short name: its folder, and its loader's suffix
    const char* python_class; // the class that stands for it in the Python module
    const char* loader;       // its loader command, open_<name>, whose identifiers creation raises
    FillSlots fill_slots;     // stores its routines in a descriptor and touches nothing else
    InputCheck input_check;   // how much its next step reads, or why the input cannot serve
    ModelInput input;
    // The keys its loader reads from the argument text, as LoaderWord bits
    // (models/common/loader_words.h); any other key is refused.
    uint32_t loader_words;
    // Whether every step stores a block of its own in *out (or null when it
    // has none) and never writes into a caller's buffer: the commands then
    // give it no frame-sized buffer to write into.
    bool steps_return_own_block;
    // Null, or how many instances of the model run in one handle: the
    // loader then builds a population when its argument asks for more than
    // one fibre (generators) or neuron.
    const PopulationModel* population;
    // The names of the properties a front shows as values, null-ended, in
    // the order a front applies them (NumChannels before SynapseStrength,
    // which it clears); a model without properties has none.
    const char* const* properties;
    // Whether its population steps its instances in vector lanes.
    bool has_lanes;
};
