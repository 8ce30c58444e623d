#include "tests/unit/population/emulated_lanes.h"

#include "tests/unit/population/emulated_fibres.h"
#include "models/poissgen/fibre_lanes.h"
#include "models/refgen/fibre_lanes.h"

bool poisson_lanes_emulated(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return mdx::poissgen::step_lanes<EmulatedLanes<8>>(fibres, blocks, count, rates);
}

bool refractory_lanes_emulated(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return mdx::refgen::step_lanes<EmulatedLanes<8>>(fibres, blocks, count, rates);
}
