// The Poisson spike generator, which has no properties, in the model table.
#include "models/poissgen/state.h"
#include "models/poissgen/fibres.h"

MDX_MODEL_ENTRY(poissgen, ModelInput::rate_samples, LOADER_SEED | LOADER_FIBRES | LOADER_THREADS, nullptr, &mdx::poissgen::FIBRES)
