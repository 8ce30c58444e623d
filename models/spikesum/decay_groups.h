// The distinct time constants of the channel table, so that a handled spike
// evaluates one exponential per distinct time constant, not one per channel.
// Channels that share a time constant share its factor: exp of the same
// argument, so the same bits as an exponential of their own.
#pragma once

#include <cstdint>

namespace spikesum {

struct DecayGroup {
    double time_constant;  // seconds
    double factor;         // exp((-dt) / time_constant) at the spike being handled
};

struct DecayGroups {
    DecayGroup* groups;    // `count` distinct time constants, owned
    int32_t* of_channel;   // one entry per channel: its index into `groups`, owned
    int32_t count;
};

// Groups the time constants of `channels` channels laid out as SynapseStrength
// gives them: magnitude, then time constant, channel after channel. False
// when memory runs out; `made` is then untouched.
bool make_decay_groups(const double* strength, int32_t channels, DecayGroups& made);

// Frees both tables and leaves none.
void release_decay_groups(DecayGroups& groups);

}  // namespace spikesum
