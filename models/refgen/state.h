// The refractory generator's instance record, allocated zero-filled by create.
// It declares the routines the model implements (models/model_face.h),
// so that its files include this one, never the table of models.
#pragma once

#include <cstdint>

#include "models/common/random_generator.h"
#include "models/model_face.h"
#include "models/population/fibre_face.h"

MDX_MODEL_FACE(refgen)
MDX_FIBRE_FACE(refgen)

namespace mdx::refgen {

struct RefGenState {
    int32_t frame_size;          // samples per frame; 0 until a begin starts a run
    double sample_period;        // seconds per sample
    double threshold_left;       // rest of the current random threshold, in rate summed over samples
    double dead_time;            // seconds without spikes after each spike
    double fast_amplitude;       // fast recovery term right after a spike, fraction of the rate
    double slow_amplitude;       // slow recovery term right after a spike, fraction of the rate
    double fast_time_constant;   // seconds
    double slow_time_constant;   // seconds
    double spont;                // spikes per second before the run; read by begin only
    double fast_term;            // present fast recovery term
    double slow_term;            // present slow recovery term
    double fast_decay;           // fast term's factor per live sample
    double slow_decay;           // slow term's factor per live sample
    double time_since_spike;     // seconds from the last spike to the start of the next sample
    int32_t Repetition;          // trains per step; read by step only
    RandomGenerator random;      // this instance's own stream
};

}  // namespace mdx::refgen
