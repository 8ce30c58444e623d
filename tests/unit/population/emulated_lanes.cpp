#include "tests/unit/population/emulated_lanes.h"

#include "tests/unit/population/emulated_fibres.h"
// The kernels alone: included without a width, the lane sources define no
// entry point of their own.
#include "models/poissgen/lanes.cpp"
#include "models/refgen/lanes.cpp"

bool poisson_lanes_emulated(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return mdx::poissgen::step_lanes<EmulatedLanes<8>>(fibres, blocks, count, rates);
}

bool refractory_lanes_emulated(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return mdx::refgen::step_lanes<EmulatedLanes<8>>(fibres, blocks, count, rates);
}
