// The AVX-512 lanes. The build compiles this file alone with -mavx512f and
// without FMA, under the same rule as the AVX2 lanes (lanes_avx2.cpp).
#include "models/poissgen/fibre_lanes.h"
#include "models/poissgen/fibres.h"
#include "models/population/avx512_lanes.h"

namespace mdx::poissgen {

bool step_fibres_avx512(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return step_lanes<Avx512Lanes>(fibres, blocks, count, rates);
}

}  // namespace mdx::poissgen
