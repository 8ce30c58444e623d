// The distinct time constants of the channel table, so that a handled spike
// evaluates one exponential per distinct time constant, not one per channel.
// Channels that share a time constant share its factor: exp of the same
// argument, so the same bits as an exponential of their own.
#pragma once

#include <cmath>
#include <cstdint>

namespace mdx::spikesum {

// exp((-dt) / time_constant). A time constant of Inf never decays, also over
// an endless dt (a frame of Inf seconds), where the quotient would be NaN.
inline double decay_factor(double dt, double time_constant)
{
    return std::isinf(time_constant) ? 1.0 : std::exp((-dt) / time_constant);
}

struct DecayGroup {
    double time_constant;  // seconds; Inf for no decay
    double factor;         // decay_factor at the spike being handled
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

}  // namespace mdx::spikesum
