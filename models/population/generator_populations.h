// The two generators as populations of fibres: the slots and input checks
// their loaders build descriptors from.
#pragma once

#include "models/population/fibre_model.h"

extern const FibreModel REFGEN_FIBRES;
extern const FibreModel POISSGEN_FIBRES;

void fill_refgen_population_slots(ModuleDescriptor* descriptor);
void fill_poissgen_population_slots(ModuleDescriptor* descriptor);
