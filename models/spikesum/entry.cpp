// The shot-noise neuron in the model table.
#include "models/spikesum/neurons.h"
#include "models/spikesum/state.h"

namespace mdx::spikesum {
namespace {
const char* const PROPERTIES[] = {"NumChannels", "SynapseStrength", "Threshold", "dead_time", nullptr};
}  // namespace
}  // namespace mdx::spikesum

MDX_MODEL_ENTRY(spikesum, "ShotNoiseNeuron", ModelInput::spike_trains, LOADER_NEURONS | LOADER_THREADS,
                mdx::spikesum::property, mdx::spikesum::PROPERTIES, &mdx::spikesum::NEURONS, false)
