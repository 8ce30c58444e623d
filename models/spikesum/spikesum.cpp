/*
 * Points a descriptor's six slots at the shot-noise neuron's routines; this must happen before
 * create is called through them.
 */
#include "models/spikesum/spikesum.h"

#include "models/spikesum/spikesum_routines.h"

namespace spikesum {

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
