// The shot-noise neuron in the model table.
#include "models/spikesum/face.h"
#include "models/spikesum/neurons.h"

MDX_MODEL_ENTRY(spikesum, ModelInput::spike_trains, false, spikesum::property, &spikesum::NEURONS)
