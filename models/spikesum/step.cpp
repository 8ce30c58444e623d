// One frame of the shot-noise neuron: order the N input trains by their
// first spike, then merge them in time order, handling each input spike.
#include <cmath>

#include "models/spikesum/neurons.h"
#include "models/spikesum/state.h"
#include "module/interrupt_request.h"
#include "module/spike_block.h"

namespace mdx::spikesum {

namespace {

// Moves the entries from slot `first` upwards one slot down for as long as
// they read a value below `value`; the entry goes into the slot freed last.
void insert_from(ShotNoiseState& state, int32_t first, const double* cursor, int32_t channel, double value)
{
    int32_t slot = first;
    while (slot < state.num_channels && *state.cursors[slot] < value) {
        state.cursors[slot - 1] = state.cursors[slot];
        state.cursor_channel[slot - 1] = state.cursor_channel[slot];
        ++slot;
    }
    state.cursors[slot - 1] = cursor;
    state.cursor_channel[slot - 1] = channel;
}

// Fills the merge slots from the top down: slot N-1 takes channel 0, and each
// further channel, found after the terminator of the one before, is inserted
// among the occupied slots by its first value. Empty trains come first; among
// equal first values the higher channel comes first.
void order_trains(ShotNoiseState& state, const double* input)
{
    const int32_t count = state.num_channels;
    state.cursors[count - 1] = input;
    state.cursor_channel[count - 1] = 0;
    const double* scan = input;
    for (int32_t channel = 1; channel < count; ++channel) {
        while (!(*scan < 0)) {
            ++scan;
        }
        ++scan;
        insert_from(state, count - channel, scan, channel, *scan);
    }
}

// The same slots as order_trains, for channels whose trains start at
// trains[0], trains[1], and so on, wherever they lie.
void order_wired_trains(ShotNoiseState& state, const double* const* trains)
{
    const int32_t count = state.num_channels;
    state.cursors[count - 1] = trains[0];
    state.cursor_channel[count - 1] = 0;
    for (int32_t channel = 1; channel < count; ++channel) {
        insert_from(state, count - channel, trains[channel], channel, *trains[channel]);
    }
}

// Every conductance decays to time t, in channel order, and the spike's
// channel takes its step. Returns whether the neuron fires.
bool integrate(ShotNoiseState& state, double t, int32_t channel)
{
    const double dt = t - state.last_event_time;
    state.last_event_time = t;
    DecayGroup* const groups = state.decay.groups;
    for (int32_t g = 0; g < state.decay.count; ++g) {
        groups[g].factor = decay_factor(dt, groups[g].time_constant);
    }
    // Summed in a local: the compiler cannot tell that the conductances
    // written meanwhile are not the state's total.
    double total = 0.0;
    const int32_t* const group_of = state.decay.of_channel;
    for (int32_t m = 0; m < state.num_channels; ++m) {
        SynapseChannel& synapse = state.channels[m];
        synapse.conductance = synapse.conductance * groups[group_of[m]].factor;
        total += synapse.conductance;
    }
    state.channels[channel].conductance += state.channels[channel].magnitude;
    total += state.channels[channel].magnitude;
    state.total_conductance = total;
    return !(state.threshold > total);
}

// Handles one input spike. False when the output could not grow and the
// frame's list must end here.
bool handle_spike(ShotNoiseState& state, double t, int32_t channel, SpikeBlock& block)
{
    if (state.dead_time > t - state.last_spike_time) {
        return true;
    }
    if (!integrate(state, t, channel)) {
        return true;
    }
    const bool grown = block_append(block, t);
    state.last_spike_time = t;
    for (int32_t m = 0; m < state.num_channels; ++m) {
        state.channels[m].conductance = 0.0;
    }
    return grown;
}

// Takes the spikes in time order. A slot whose train is used up stays where
// it is and is passed over; an advanced train is re-inserted above its slot,
// ahead of the trains already waiting at the same time. False when the
// output could not grow. An interrupt request, asked after every few
// thousand channel updates, ends the list there.
bool merge(ShotNoiseState& state, SpikeBlock& block)
{
    // Events between two questions: about INTERRUPT_POLL_STEP conductance updates.
    const int32_t events_per_poll =
        state.num_channels < INTERRUPT_POLL_STEP ? INTERRUPT_POLL_STEP / state.num_channels : 1;
    int32_t events_left = events_per_poll;
    int32_t k = 0;
    while (k < state.num_channels) {
        const double t = *state.cursors[k];
        if (t < 0) {
            ++k;
            continue;
        }
        if (--events_left == 0) {
            events_left = events_per_poll;
            if (interrupt_requested()) {
                return true;
            }
        }
        if (!handle_spike(state, t, state.cursor_channel[k], block)) {
            return false;
        }
        const double* advanced = state.cursors[k] + 1;
        insert_from(state, k + 1, advanced, state.cursor_channel[k], *advanced);
    }
    return true;
}

}  // namespace

int32_t step(void* instance, double** in, double** out)
{
    auto& state = *static_cast<ShotNoiseState*>(instance);
    SpikeBlock block;
    if (!block_start(block)) {
        *out = nullptr;
        return 0;
    }
    // Outside a run, with a channel count the run arrays do not fit, or with
    // synapses not yet set, nothing is read: the frame gives an empty train.
    if (can_step(state)) {
        state.last_event_time -= state.frame_duration;
        state.last_spike_time -= state.frame_duration;
        order_trains(state, *in);
        merge(state, block);
    }
    *out = block.values;
    block_end(block);
    return block.count;
}

bool step_wired(ShotNoiseState& state, const double* const* trains, SpikeBlock& block)
{
    bool grown = true;
    if (can_step(state)) {
        state.last_event_time -= state.frame_duration;
        state.last_spike_time -= state.frame_duration;
        order_wired_trains(state, trains);
        grown = merge(state, block);
    }
    block_end(block);
    return grown;
}

}  // namespace mdx::spikesum
