// The shot-noise neuron in the model table.
#include "models/model_table.h"

namespace spikesum {

const ModelEntry entry{"spikesum", "open_spikesum", fill_slots, input_check, ModelInput::spike_trains, false, true};

void fill_slots(ModuleDescriptor* descriptor)
{
    descriptor->create = create;
    descriptor->destroy = destroy;
    descriptor->begin = begin;
    descriptor->step = step;
    descriptor->finish = finish;
    descriptor->property = property;
}

}  // namespace spikesum
