// The lane kernels of each path, behind the choice in lane_kernels.cpp.
#pragma once

#include "models/population/lane_kernels.h"

bool step_poisson_fibres_scalar(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);
bool step_refractory_fibres_scalar(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);

// Built on x86 only (MDX_AVX2_LANES), for AVX2: call only where the processor
// has it.
bool step_poisson_fibres_avx2(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);
bool step_refractory_fibres_avx2(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);
