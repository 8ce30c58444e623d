// The refractory spike generator in the model table.
#include "models/refgen/state.h"
#include "models/refgen/fibres.h"

MDX_MODEL_ENTRY(refgen, ModelInput::rate_samples, LOADER_SEED | LOADER_FIBRES | LOADER_THREADS, mdx::refgen::property, &mdx::refgen::FIBRES)
