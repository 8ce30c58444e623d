// The shot-noise neuron as the instances of a population: NEURONS, which
// its model-table entry names, and the step of one neuron on trains that
// lie anywhere (the population picks them out of its input by Inputs).
#pragma once

#include "models/population/population_model.h"
#include "models/spikesum/state.h"
#include "module/spike_block.h"

namespace mdx::spikesum {

extern const PopulationModel NEURONS;

// One frame of the neuron, its channels reading the trains that start at
// trains[0] to trains[NumChannels - 1], each ended by a negative value; its
// list and terminator are appended to `block`. The same bits as the
// neuron's own step on those trains laid one after another. False when the
// block could not grow.
bool step_wired(ShotNoiseState& state, const double* const* trains, SpikeBlock& block);

}  // namespace mdx::spikesum
