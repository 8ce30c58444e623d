// Four independent scalar chains per block: no vector unit needed, and
// still several chains in flight at once.
#include "models/population/lane_paths.h"
#include "models/population/poisson_lanes.h"
#include "models/population/refractory_lanes.h"
#include "models/population/scalar_lanes.h"

bool step_poisson_fibres_scalar(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return poisson_lanes<ScalarLanes, 4>(fibres, blocks, count, rates);
}

bool step_refractory_fibres_scalar(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return refractory_lanes<ScalarLanes, 4>(fibres, blocks, count, rates);
}
