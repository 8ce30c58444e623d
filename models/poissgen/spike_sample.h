// The Poisson generator's exact step of one sample that its common path
// (no spike) does not take, shared by its own step and by the lanes of a
// population, so that every fibre runs the same arithmetic.
#pragma once

#include "models/poissgen/state.h"
#include "module/spike_block.h"

namespace mdx::poissgen {

// Where one sample leaves the integration.
struct SampleEnd {
    double threshold_left;
    double frame_offset;   // the start of the next sample
    bool grown;            // false when the block could not grow: the step ends
};

// A sample whose rate reaches what is left of the threshold, or is not
// finite: its spikes appended to `block`, new thresholds drawn.
SampleEnd spike_sample(PoissonGenState& state, SpikeBlock& block, double raw_rate, double frame_offset,
                       double threshold_left);

}  // namespace mdx::poissgen
