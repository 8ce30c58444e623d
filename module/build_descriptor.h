// Builds one model's descriptor the way every loader does: a zero-filled
// record, the fixed words, the model's slots, then its instance.
#pragma once

#include "module/module_descriptor.h"

using FillSlots = void (*)(ModuleDescriptor* descriptor);

// The new descriptor with its instance, or null when the record or the
// model's state cannot be allocated (nothing is left allocated then).
ModuleDescriptor* build_descriptor(FillSlots fill_slots, const char* argument);

// Destroys the instance and frees the descriptor.
void release_descriptor(ModuleDescriptor* descriptor);
