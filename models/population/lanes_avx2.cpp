// The AVX2 lanes. This file alone is compiled with -mavx2. Everything it
// instantiates lives in an unnamed namespace and it calls the models only
// out of line, so no AVX2 code can stand in for a function that other files
// share and that a processor without AVX2 would then run.
#include "models/population/avx2_lanes.h"
#include "models/population/lane_paths.h"
#include "models/population/poisson_lanes.h"
#include "models/population/refractory_lanes.h"

// Sixteen Poisson fibres per block: four vectors keep enough independent
// subtractions in flight; the refractory lanes carry four values each, so
// eight fibres already fill the machine.
bool step_poisson_fibres_avx2(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return poisson_lanes<Avx2Lanes, 4>(fibres, blocks, count, rates);
}

bool step_refractory_fibres_avx2(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return refractory_lanes<Avx2Lanes, 2>(fibres, blocks, count, rates);
}
