// The refractory spike generator in the model table.
#include "models/model_table.h"

namespace refgen {

const ModelEntry entry{"refgen", "open_refgen", fill_slots, input_check, ModelInput::rate_samples, true, true};

void fill_slots(ModuleDescriptor* descriptor)
{
    descriptor->create = create;
    descriptor->destroy = destroy;
    descriptor->begin = begin;
    descriptor->step = step;
    descriptor->finish = finish;
    descriptor->property = property;
}

}  // namespace refgen
