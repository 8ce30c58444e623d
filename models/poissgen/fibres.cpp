/*
 * Defines the PopulationModel whose fibres are PoissonGenState records.
 */
#include "models/poissgen/state.h"

namespace mdx::poissgen {
namespace {
// Holds only the list's terminating null.
const char* const PER_FIBRE_PROPERTIES[] = {nullptr};
}  // namespace
}  // namespace mdx::poissgen

MDX_FIBRE_MODEL(poissgen, PoissonGenState, nullptr, PER_FIBRE_PROPERTIES)
