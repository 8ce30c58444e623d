/*
 * Ties RefGenState to the population's fibre model.
 */
#include "models/refgen/state.h"

namespace mdx::refgen {
namespace {
// Lanes take dead_time and both decays from fibre 0, so those cannot vary per fibre.
const char* const PER_FIBRE_PROPERTIES[] = {"spont", nullptr};
}  // namespace
}  // namespace mdx::refgen

MDX_FIBRE_MODEL(refgen, RefGenState, population_property, PER_FIBRE_PROPERTIES)
