// The Poisson spike generator, which has no properties, in the model table.
#include "models/poissgen/state.h"

namespace mdx::poissgen {
namespace {
const char* const PROPERTIES[] = {nullptr};
}  // namespace
}  // namespace mdx::poissgen

MDX_MODEL_ENTRY(poissgen, "PoissonGenerator", ModelInput::rate_samples, LOADER_SEED | LOADER_FIBRES | LOADER_THREADS,
                nullptr, mdx::poissgen::PROPERTIES, &mdx::poissgen::FIBRES, true)
