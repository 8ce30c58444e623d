// The shot-noise neuron's instance record.
// It declares the routines the model implements (models/model_face.h),
// so that its files include this one, never the table of models.
#pragma once

#include <cstdint>

#include "models/spikesum/decay_groups.h"
#include "models/model_face.h"

MDX_MODEL_FACE(spikesum)

namespace mdx::spikesum {

struct SynapseChannel {
    double magnitude;      // conductance step per input spike
    double time_constant;  // seconds; positive, Inf for no decay
    double conductance;    // present conductance
};

struct ShotNoiseState {
    int32_t frame_size;              // samples per frame, from begin
    double sample_period;            // seconds, 1 / sample_rate
    int32_t num_channels;            // N, property NumChannels
    double last_event_time;          // last handled input spike, from the present frame's start
    double frame_duration;           // sample_period x frame_size
    SynapseChannel* channels;        // N records, owned
    double threshold;                // property Threshold
    double total_conductance;        // sum over channels at the last handled spike
    double dead_time;                // seconds, property dead_time
    double last_spike_time;          // last output spike, from the present frame's start
    const double** cursors;          // merge slots: read positions into the step input
    int32_t* cursor_channel;         // the channel each merge slot reads
    int32_t run_channels;            // N when the run arrays were made; 0 when not Started
    bool synapses_set;               // SynapseStrength set since the last NumChannels
    DecayGroups decay;               // the channels' distinct time constants; made by SynapseStrength
};

// Started: begin made the run arrays and NumChannels has not changed since.
inline bool is_started(const ShotNoiseState& state)
{
    return state.cursors != nullptr;
}

inline bool run_fits_channels(const ShotNoiseState& state)
{
    return state.run_channels == state.num_channels;
}

// A fresh channel table holds time constants of 0, which the decay cannot
// divide by: a step needs SynapseStrength set after NumChannels.
inline bool can_step(const ShotNoiseState& state)
{
    return is_started(state) && run_fits_channels(state) && state.synapses_set;
}

}  // namespace mdx::spikesum
