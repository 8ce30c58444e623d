// The refractory spike generator in the model table.
#include "models/refgen/state.h"

namespace mdx::refgen {
namespace {
const char* const PROPERTIES[] = {"spont", "Repetition", nullptr};
}  // namespace
}  // namespace mdx::refgen

MDX_MODEL_ENTRY(refgen, "RefractoryGenerator", ModelInput::rate_samples, LOADER_SEED | LOADER_FIBRES | LOADER_THREADS,
                mdx::refgen::property, mdx::refgen::PROPERTIES, &mdx::refgen::FIBRES, true)
