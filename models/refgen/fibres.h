// The refractory generator as fibres of a population: what the engine in
// models/population needs of it, and its lanes.
#pragma once

#include <cstdint>

#include "models/common/frame_check.h"
#include "models/population/fibre_model.h"

namespace refgen {

extern const FibreModel FIBRES;

// What one fibre's step gives per frame, for the output guard.
RateFrameOutput frame_output(const void* fibre);

// Many fibres side by side (see LaneStep), on the path asked for.
bool step_fibres(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates, LanePath path);

bool step_fibres_scalar(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);
// Built on x86 only (MDX_AVX2_LANES): call only where the processor has AVX2.
bool step_fibres_avx2(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);

}  // namespace refgen
