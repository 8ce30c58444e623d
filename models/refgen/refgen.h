// What a loader or a command needs of the refractory spike generator: its slots and its input check.
#pragma once

#include <cstdint>

#include "module/input_check.h"
#include "module/module_descriptor.h"

namespace refgen {

// Stores the model's routines in the descriptor's slots and touches nothing else.
void fill_slots(ModuleDescriptor* descriptor);

// How much the next step of `instance` reads from `data`, which holds
// `available` doubles, or why that input cannot serve: INPUT_NOT_STARTED,
// before anything is read, when no begin started a run.
InputVerdict input_check(const void* instance, const double* data, int64_t available);

}  // namespace refgen
