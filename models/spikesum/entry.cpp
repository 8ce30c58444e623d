// The shot-noise neuron in the model table.
#include "models/spikesum/neurons.h"
#include "models/spikesum/state.h"

namespace spikesum {
namespace {
const char* const PROPERTIES[] = {"NumChannels", "SynapseStrength", "Threshold", "dead_time", nullptr};
}  // namespace
}  // namespace spikesum

MDX_MODEL_ENTRY(spikesum, "ShotNoiseNeuron", ModelInput::spike_trains, LOADER_NEURONS | LOADER_THREADS,
                spikesum::property, spikesum::PROPERTIES, &spikesum::NEURONS, false)
