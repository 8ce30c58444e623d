// Many fibres of one generator stepped side by side over one frame, each in
// lanes of its own, each giving the bits its own single-fibre step gives.
//
// A lane runs the model's common sample (no spike, or a dead sample) in
// vector arithmetic; a lane that meets a spike, an equality or a rate that
// is not finite takes the model's own scalar step for that sample. The
// frame offset is one running sum for all lanes, the same double sequence
// each fibre's own step computes.
#pragma once

#include <cstdint>

#include "module/spike_block.h"

// Where each fibre's rates lie: fibre j of a call reads its frame from
// first + j * stride. A stride of 0 gives every fibre the same rates.
struct FibreRates {
    const double* first;
    int64_t stride;
};

enum class LanePath {
    scalar,  // plain doubles, any processor
    avx2,    // four doubles per operation; only where the processor has AVX2
};

// The fastest path this processor can run.
LanePath best_lane_path();

// One frame of `count` fibres, all begun alike: each a PoissonGenState
// (step_poisson_fibres) or a RefGenState with the same Repetition
// (step_refractory_fibres). Each fibre's list is appended
// to its block: for the Poisson generator its spike times and one
// terminator, for the refractory generator its `Repetition` trains, each
// terminated. False when a block could not grow: the frame is abandoned
// there and the fibres' states are left wherever their lanes stopped.
bool step_poisson_fibres(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates,
                         LanePath path);
bool step_refractory_fibres(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates,
                            LanePath path);
