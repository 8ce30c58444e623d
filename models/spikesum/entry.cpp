// The shot-noise neuron in the model table.
#include "models/model_table.h"

MDX_MODEL_ENTRY(spikesum, ModelInput::spike_trains, NO_LOADER_WORDS, spikesum::property, nullptr)
