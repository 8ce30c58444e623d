// How a loader makes one model from its argument text, for every front: the
// words of the text read and checked first, then a single instance, or a
// population of them for more than one fibre, with the input check and
// input shape that go with it.
#pragma once

#include <cstddef>

#include "commands/failure.h"
#include "module/input_check.h"
#include "module/model_entry.h"
#include "module/module_descriptor.h"

struct OpenedModel {
    ModuleDescriptor* descriptor = nullptr;  // the caller's, released with release_descriptor
    InputCheck input_check = nullptr;
    InputShape input_shape = nullptr;        // null for a single instance
    // What the front warns of once the model is made: mdx:lanes:notHonoured
    // with the first population of a model with lanes when MDX_LANES asks
    // for a lane path that is not taken.
    Warning warning;
};

// Reads `length` characters at `text` (null for no text; NUL characters
// included) as `model`'s loader does and builds the model. A refused word
// fails as mdx:<loader>:badSeed or mdx:<loader>:badArgument, naming what was
// expected, before anything is allocated; a model that cannot be allocated
// fails as mdx:<loader>:outOfMemory with nothing left allocated.
Failure open_model(const ModelEntry& model, const char* text, std::size_t length, OpenedModel* opened);
