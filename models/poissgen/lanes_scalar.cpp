// Four independent scalar chains per block: no vector unit needed, and
// still several chains in flight at once.
#include "models/poissgen/fibre_lanes.h"
#include "models/poissgen/fibres.h"
#include "models/population/scalar_lanes.h"

namespace poissgen {

bool step_fibres_scalar(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return fibre_lanes<LaneBlock, ScalarLanes, 4>(fibres, blocks, count, rates);
}

}  // namespace poissgen
