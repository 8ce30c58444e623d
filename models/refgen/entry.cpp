// The refractory spike generator in the model table.
#include "models/refgen/fibres.h"
#include "models/refgen/state.h"

namespace refgen {
namespace {
const char* const PROPERTIES[] = {"spont", "Repetition", nullptr};
}  // namespace
}  // namespace refgen

MDX_MODEL_ENTRY(refgen, "RefractoryGenerator", ModelInput::rate_samples, LOADER_SEED | LOADER_FIBRES | LOADER_THREADS,
                refgen::property, refgen::PROPERTIES, &refgen::FIBRES, true)
