#include <cmath>
#include <cstdint>

#include "models/random/threshold_draw.h"
#include "models/refgen/ref_gen_state.h"
#include "models/refgen/refgen_routines.h"
#include "module/module_descriptor.h"
#include "module/spike_block.h"

namespace refgen {
namespace {
// A rate that is not finite can make the drive, and so a spike time, NaN.
double usable_rate(double rate)
{
    return std::isfinite(rate) ? rate : 0.0;
}

// Appends one train's spike times over the frame's rates, without its
// terminator, and runs the state on. False when the block could not grow:
// the list is then already terminated and the step must stop.
bool append_train(RefGenState& state, const double* rates, SpikeBlock& block)
{
    const int32_t frame_size = state.frame_size;
    const double sample_period = state.sample_period;
    const double dead_time = state.dead_time;
    const double fast_amplitude = state.fast_amplitude;
    const double slow_amplitude = state.slow_amplitude;
    const double fast_decay = state.fast_decay;
    const double slow_decay = state.slow_decay;
    double threshold_left = state.threshold_left;
    double fast_term = state.fast_term;
    double slow_term = state.slow_term;
    double time_since_spike = state.time_since_spike;
    double frame_offset = 0.0;
    bool grown = true;
    for (int32_t sample = 0; sample < frame_size && grown; ++sample) {
        const bool live = !(dead_time >= time_since_spike);
        if (live) {
            fast_term *= fast_decay;
            slow_term *= slow_decay;
            const double drive = usable_rate(rates[sample]) * ((1.0 - fast_term) - slow_term);
            if (threshold_left >= drive && threshold_left != 0.0) {
                threshold_left -= drive;
            } else {
                // The drive beyond the spike is dropped: one spike per sample.
                const double fraction = threshold_left == 0.0 ? 0.0 : threshold_left / drive;
                const double offset = sample_period * fraction;
                grown = block_append(block, frame_offset + offset);
                time_since_spike = -offset;
                fast_term = fast_amplitude;
                slow_term = slow_amplitude;
                threshold_left = threshold_draw(state.random, sample_period);
            }
        }
        frame_offset += sample_period;
        time_since_spike += sample_period;
    }
    state.threshold_left = threshold_left;
    state.fast_term = fast_term;
    state.slow_term = slow_term;
    state.time_since_spike = time_since_spike;
    if (!grown) {
        block_end(block);
    }
    return grown;
}
}  // namespace

int32_t step(void* instance, double** in, double** out)
{
    auto& state = *static_cast<RefGenState*>(instance);
    SpikeBlock block;
    if (!block_start(block)) {
        *out = nullptr;
        return 0;
    }
    const double* rates = *in;
    for (int32_t train = 0; train < state.Repetition; ++train) {
        if (!append_train(state, rates, block) || !block_append(block, END_OF_TRAIN)) {
            break;
        }
    }
    *out = block.values;
    return block.count;
}

}  // namespace refgen
