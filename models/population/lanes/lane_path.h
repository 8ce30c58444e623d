// Many fibres of one generator stepped side by side over one frame, each in
// a lane of its own, each giving the bits its own single-fibre step gives.
//
// A lane runs the model's common sample (no spike, or a dead sample) in
// vector arithmetic; a lane that meets a spike, an equality or a rate that
// is not finite takes the model's own scalar step for that sample. The
// frame offset is one running sum for all lanes, the same double sequence
// each fibre's own step computes. Every operation is a plain IEEE one: the
// files of the lanes are compiled without fused multiply-add.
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
    avx512,  // eight doubles per operation; only where the processor and its system have AVX-512F
};

// Every path, the widest first.
inline constexpr LanePath WIDEST_FIRST[] = {LanePath::avx512, LanePath::avx2, LanePath::scalar};

// The name of `path` ("scalar", "avx2", "avx512").
const char* lane_path_name(LanePath path);

// Whether this build has the lanes of `path` and this processor runs them.
bool lane_path_runs(LanePath path);

// The path asked for by `asked` (a path's name in any case; null or empty
// for no request), if `runs` says it runs, else the widest path that runs.
// `honoured` is false only when a path was asked for and not taken: an
// unknown name, or a path that does not run.
struct LaneChoice {
    LanePath path;
    bool honoured;
};
LaneChoice choose_lane_path(const char* asked, bool (*runs)(LanePath) = lane_path_runs);

// What populations take, chosen on the first call from the environment
// variable MDX_LANES, so that a run can be timed or checked on each path.
struct LaneSetting {
    LaneChoice choice;
    const char* asked;  // the value of MDX_LANES then, or null when unset
};
const LaneSetting& lane_setting();

// The path of lane_setting().
LanePath best_lane_path();

// One frame of `count` fibres of one model, all begun alike, with the same
// properties but those that are read by begin only. Each fibre's list is
// appended to its own block, terminators included, as its single step
// would give it. False when a block could not grow or an interrupt request
// was seen (asked every INTERRUPT_POLL_STEP samples): the frame is
// abandoned there, and the fibres' states are where their lanes stopped.
using LaneStep = bool (*)(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates, LanePath path);
