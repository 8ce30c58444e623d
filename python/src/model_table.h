// The models the Python module serves, each as the loaders build it: its
// slots and its input check. Declared once here; every class and command of
// the module finds its model by name in this table.
#pragma once

#include "loaders/build_descriptor.h"
#include "module/input_check.h"

struct PythonModel {
    const char* name;     // the model's short name, as the Python classes ask for it
    const char* loader;   // the loader command whose identifiers its creation raises
    FillSlots fill_slots;
    InputCheck input_check;
};

// The model called `name`, or null.
const PythonModel* find_model(const char* name);
