// The refractory spike generator in the model table.
#include "models/model_table.h"
#include "models/refgen/fibres.h"

MDX_MODEL_ENTRY(refgen, ModelInput::rate_samples, LOADER_SEED | LOADER_FIBRES | LOADER_THREADS, refgen::property, &refgen::FIBRES)
