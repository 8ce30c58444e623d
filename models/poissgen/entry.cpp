// The Poisson spike generator, which has no properties, in the model table.
#include "models/poissgen/fibres.h"
#include "models/poissgen/state.h"

namespace poissgen {
namespace {
const char* const PROPERTIES[] = {nullptr};
}  // namespace
}  // namespace poissgen

MDX_MODEL_ENTRY(poissgen, "PoissonGenerator", ModelInput::rate_samples, LOADER_SEED | LOADER_FIBRES | LOADER_THREADS,
                nullptr, poissgen::PROPERTIES, &poissgen::FIBRES, true)
