// The scalar lanes: no vector unit needed, and still several chains in
// flight at once.
#include "models/refgen/fibre_lanes.h"
#include "models/refgen/fibres.h"
#include "models/population/scalar_lanes.h"

namespace mdx::refgen {

bool step_fibres_scalar(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return step_lanes<ScalarLanes>(fibres, blocks, count, rates);
}

}  // namespace mdx::refgen
