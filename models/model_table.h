// The table of models: one line per model. Loaders, the batch command, the
// cross-model tests, the fuzzers, the benchmarks and the Python module all
// take their models from here, and the build reads the same lines: a model
// named X(name) is built from models/name/ and gets the plug-in open_name.
#pragma once

#include <cstddef>

#include "models/model_face.h"

#define MDX_MODELS(X) \
    X(spikesum)       \
    X(refgen)         \
    X(poissgen)

MDX_MODELS(MDX_MODEL_FACE)

// Every model's entry, in table order. Linking it links every model: a
// plug-in of one model names that model's entry instead.
extern const ModelEntry* const MODEL_TABLE[];
extern const std::size_t MODEL_COUNT;

// The entry of the model called `name`, or null.
const ModelEntry* find_model(const char* name);
