// The AVX2 lanes. The build compiles this file alone with -mavx2. What it
// instantiates lives in an unnamed namespace and it calls the model only out
// of line, so no AVX2 code can stand in for a function that other files
// share and that a processor without AVX2 would then run.
#include "models/refgen/fibre_lanes.h"
#include "models/refgen/fibres.h"
#include "models/population/avx2_lanes.h"

namespace mdx::refgen {

bool step_fibres_avx2(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return step_lanes<Avx2Lanes>(fibres, blocks, count, rates);
}

}  // namespace mdx::refgen
