// The refractory generator's exact step of one live sample that its common
// path (no spike, no equality) does not take, shared by its own step and by
// the lanes of a population, so that every fibre runs the same arithmetic.
#pragma once

#include "models/refgen/state.h"
#include "module/spike_block.h"

namespace mdx::refgen {

// What runs on from sample to sample within a train.
struct Integration {
    double threshold_left;
    double fast_term;
    double slow_term;
    double time_since_spike;
    double frame_offset;
    bool grown;   // false once the block could not grow: the train ends
};

// From the sample's drive to the start of the next sample, both terms
// already decayed for it: the drive may reach what is left of the threshold,
// or the rate may not be finite.
Integration uncommon_live_sample(RefGenState& state, SpikeBlock& block, double raw_rate, double threshold_left,
                                 double fast_term, double slow_term, double time_since_spike, double frame_offset);

}  // namespace mdx::refgen
