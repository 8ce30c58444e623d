// The Poisson spike generator in the model table.
#include "models/model_table.h"

namespace poissgen {

const ModelEntry entry{"poissgen", "open_poissgen", fill_slots, input_check, ModelInput::rate_samples, true, true};

void fill_slots(ModuleDescriptor* descriptor)
{
    descriptor->create = create;
    descriptor->destroy = destroy;
    descriptor->begin = begin;
    descriptor->step = step;
    descriptor->finish = finish;
    // No properties: the property slot stays null.
}

}  // namespace poissgen
