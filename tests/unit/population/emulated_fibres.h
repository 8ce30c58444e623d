// Each generator's lanes instantiated with EmulatedLanes<8>: the blocks of
// its AVX-512 lanes, run on any processor.
#pragma once

#include <cstdint>

#include "models/population/lanes/lane_path.h"

bool poisson_lanes_emulated(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);
bool refractory_lanes_emulated(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);
