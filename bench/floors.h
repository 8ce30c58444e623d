// The lane floors of each width (bench/floor_kernels.h), for model_bench:
// K chains of the Poisson rule, or K live refractory lanes, over the shared
// rates, K = 16, 32 or 64. A width's floors run only where lane_path_runs
// says the processor has that width.
#pragma once

#include <cstdint>

#include "models/population/lanes/lane_path.h"

struct LaneFloors {
    int64_t (*chains)(int lanes, const double* rates, int64_t count, double threshold);
    double (*refractory)(int lanes, const double* rates, int64_t count, double threshold, double fast_decay,
                         double slow_decay, double sample_period);
};

LaneFloors scalar_floors();
LaneFloors avx2_floors();    // built where MDX_AVX2_LANES is defined
LaneFloors avx512_floors();  // built where MDX_AVX512_LANES is defined

// The floors of `path`, or nulls where this build has none.
LaneFloors floors_of(LanePath path);
