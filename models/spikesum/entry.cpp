// The shot-noise neuron in the model table.
#include "models/spikesum/state.h"
#include "models/spikesum/neurons.h"

MDX_MODEL_ENTRY(spikesum, ModelInput::spike_trains, LOADER_NEURONS | LOADER_THREADS, mdx::spikesum::property,
                &mdx::spikesum::NEURONS)
