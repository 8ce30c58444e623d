#include <cmath>
#include <cstdint>

#include "models/common/threshold_draw.h"
#include "models/common/usable_rate.h"
#include "models/poissgen/drive_resolution.h"
#include "models/poissgen/spike_sample.h"
#include "models/poissgen/state.h"
#include "module/interrupt_request.h"
#include "module/spike_block.h"

namespace mdx::poissgen {

// Kept out of line: inlined, its calls would make the compiler keep step's
// running sums in memory.
[[gnu::noinline]] SampleEnd spike_sample(PoissonGenState& state, SpikeBlock& block, double raw_rate,
                                         double frame_offset, double threshold_left)
{
    const double sample_period = state.sample_period;
    const double rate = usable_rate(raw_rate);
    if (threshold_left > rate) {
        return {threshold_left - rate, frame_offset + sample_period, true};
    }
    double remaining_drive = rate;
    double remaining_time = sample_period;
    while (threshold_left < remaining_drive || threshold_left == 0.0) {
        const double f = threshold_left == 0.0 ? 1.0 : 1 - threshold_left / remaining_drive;
        // f == 1.0 puts one more spike at the time of the last and draws
        // anew; only a drive that no draw can shrink is dropped, with the
        // rest of its sample. Any other drive ends, at the latest when the
        // block can grow no more.
        if (f == 1.0 && threshold_left != 0.0 && outlasts_every_threshold(remaining_drive, sample_period)) {
            return {threshold_left, frame_offset + sample_period, true};
        }
        remaining_time *= f;
        remaining_drive *= f;
        const bool grown = block_append(block, frame_offset + sample_period - remaining_time);
        threshold_left = threshold_draw(state.random, sample_period);
        if (!grown) {
            // The drive left after the last spike is dropped with the rest of the frame.
            return {threshold_left, frame_offset, false};
        }
    }
    return {threshold_left - remaining_drive, frame_offset + sample_period, true};
}

namespace {

// Runs the samples from `first` to `last` (one past) of the frame's rates,
// on from the state's threshold and *frame_offset at `first`, and leaves
// both as they are at `last`. False when the block could not grow: the
// drive left after the last spike is dropped with the rest of the frame.
bool run_samples(PoissonGenState& state, SpikeBlock& block, const double* rates, int32_t first, int32_t last,
                 double* frame_offset_at)
{
    const double sample_period = state.sample_period;
    double threshold_left = state.threshold_left;
    double frame_offset = *frame_offset_at;
    bool grown = true;
    for (int32_t sample = first; sample < last; ++sample) {
        const double rate = rates[sample];
        // A sample without a spike. A rate that is not finite fails one of
        // the two tests, so only the spike path needs to make it usable.
        if (threshold_left > rate && rate > -HUGE_VAL) {
            threshold_left -= rate;
            frame_offset += sample_period;
            continue;
        }
        const SampleEnd end = spike_sample(state, block, rate, frame_offset, threshold_left);
        threshold_left = end.threshold_left;
        frame_offset = end.frame_offset;
        if (!end.grown) {
            grown = false;
            break;
        }
    }
    state.threshold_left = threshold_left;
    *frame_offset_at = frame_offset;
    return grown;
}

}  // namespace

// One frame: one train over the `frame_size` rates at *in, in a new block
// stored in *out. A rate that is not finite counts as 0; a drive so large
// that no threshold can use any of it up (above about 24.2 / sample_period
// times 2^54) is dropped with the rest of its sample. An interrupt request
// ends the list where it is seen.
// On a line of its own: the sample loop's place in the cache lines moves
// its speed by several percent on some processors, and should not depend
// on what the linker happens to put before it.
[[gnu::aligned(64)]] int32_t step(void* instance, double** in, double** out)
{
    auto& state = *static_cast<PoissonGenState*>(instance);
    SpikeBlock block;
    if (!block_start(block)) {
        *out = nullptr;
        return 0;
    }
    const double* rates = *in;
    const int32_t frame_size = state.frame_size;
    double frame_offset = 0.0;
    for (int32_t sample = 0; sample < frame_size && !interrupt_due(sample);) {
        const int32_t last = stretch_end(0, sample, frame_size);
        if (!run_samples(state, block, rates, sample, last, &frame_offset)) {
            break;
        }
        sample = last;
    }
    block_end(block);
    *out = block.values;
    return block.count;
}

}  // namespace mdx::poissgen
