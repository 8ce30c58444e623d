#include <cmath>
#include <cstdint>

#include "models/common/threshold_draw.h"
#include "models/common/usable_rate.h"
#include "models/refgen/live_sample.h"
#include "models/refgen/state.h"
#include "module/interrupt_request.h"
#include "module/module_descriptor.h"
#include "module/spike_block.h"

namespace mdx::refgen {

// Kept out of line: inlined, its calls would make the compiler keep the
// train's running values in memory.
[[gnu::noinline]] Integration uncommon_live_sample(RefGenState& state, SpikeBlock& block, double raw_rate,
                                                   double threshold_left, double fast_term, double slow_term,
                                                   double time_since_spike, double frame_offset)
{
    Integration run{threshold_left, fast_term, slow_term, time_since_spike, frame_offset, true};
    const double sample_period = state.sample_period;
    const double drive = usable_rate(raw_rate) * ((1.0 - run.fast_term) - run.slow_term);
    if (run.threshold_left >= drive && run.threshold_left != 0.0) {
        run.threshold_left -= drive;
    } else {
        // The drive beyond the spike is dropped: one spike per sample.
        const double fraction = run.threshold_left == 0.0 ? 0.0 : run.threshold_left / drive;
        const double offset = sample_period * fraction;
        run.grown = block_append(block, run.frame_offset + offset);
        run.time_since_spike = -offset;
        run.fast_term = state.fast_amplitude;
        run.slow_term = state.slow_amplitude;
        run.threshold_left = threshold_draw(state.random, sample_period);
    }
    run.frame_offset += sample_period;
    run.time_since_spike += sample_period;
    return run;
}

namespace {

// Runs one train over the samples from `first` to `last` (one past) of
// the frame's rates, on from the state and *frame_offset at `first`, and
// leaves both as they are at `last`. False when the block could not grow:
// the list is then already terminated and the step must stop.
bool run_samples(RefGenState& state, const double* rates, int32_t first, int32_t last, double* frame_offset,
                 SpikeBlock& block)
{
    const double sample_period = state.sample_period;
    const double dead_time = state.dead_time;
    const double fast_decay = state.fast_decay;
    const double slow_decay = state.slow_decay;
    Integration run{state.threshold_left, state.fast_term, state.slow_term, state.time_since_spike, *frame_offset, true};
    for (int32_t sample = first; sample < last; ++sample) {
        if (!(dead_time >= run.time_since_spike)) {
            run.fast_term *= fast_decay;
            run.slow_term *= slow_decay;
            const double rate = rates[sample];
            const double drive = rate * ((1.0 - run.fast_term) - run.slow_term);
            // A live sample without a spike: the threshold left is above
            // the drive and above 0. rate * 0.0 is a zero for a finite rate
            // and NaN for any other, which fails the one comparison, so
            // the uncommon path alone deals with the equalities, the zero
            // threshold and rates that are not finite.
            const double zero_if_finite = rate * 0.0;
            const double bound = drive > zero_if_finite ? drive : zero_if_finite;
            const bool common = run.threshold_left > bound;
            if (!common) {
                run = uncommon_live_sample(state, block, rate, run.threshold_left, run.fast_term, run.slow_term,
                                           run.time_since_spike, run.frame_offset);
                if (!run.grown) {
                    break;
                }
                continue;
            }
            run.threshold_left -= drive;
        }
        run.frame_offset += sample_period;
        run.time_since_spike += sample_period;
    }
    state.threshold_left = run.threshold_left;
    state.fast_term = run.fast_term;
    state.slow_term = run.slow_term;
    state.time_since_spike = run.time_since_spike;
    *frame_offset = run.frame_offset;
    if (!run.grown) {
        block_end(block);
    }
    return run.grown;
}

// Appends one train's spike times over the frame's rates, without its
// terminator, and runs the state on, in stretches between which it asks
// the interrupt request; `done` samples of the frame's trains ran before
// it. False when the block could not grow or an interrupt request was
// seen: the list is then already terminated and the step must stop.
bool append_train(RefGenState& state, const double* rates, int64_t done, SpikeBlock& block)
{
    const int32_t frame_size = state.frame_size;
    double frame_offset = 0.0;
    for (int32_t sample = 0; sample < frame_size;) {
        if (interrupt_due(done + sample)) {
            block_end(block);
            return false;
        }
        const int32_t last = stretch_end(done, sample, frame_size);
        if (!run_samples(state, rates, sample, last, &frame_offset, block)) {
            return false;
        }
        sample = last;
    }
    return true;
}
}  // namespace

// One frame: `Repetition` trains over the same `frame_size` rates at *in,
// in a new block stored in *out. A rate that is not finite counts as 0.
// On a line of its own: the sample loop's place in the cache lines moves
// its speed by several percent on some processors, and should not depend
// on what the linker happens to put before it.
[[gnu::aligned(64)]] int32_t step(void* instance, double** in, double** out)
{
    auto& state = *static_cast<RefGenState*>(instance);
    SpikeBlock block;
    if (!block_start(block)) {
        *out = nullptr;
        return 0;
    }
    const double* rates = *in;
    for (int32_t train = 0; train < state.Repetition; ++train) {
        const int64_t done = static_cast<int64_t>(train) * state.frame_size;
        if (!append_train(state, rates, done, block) || !block_append(block, END_OF_TRAIN)) {
            break;
        }
    }
    *out = block.values;
    return block.count;
}

}  // namespace mdx::refgen
