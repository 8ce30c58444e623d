#include <cmath>
#include <cstdint>

#include "models/poissgen/poisson_gen_state.h"
#include "models/poissgen/poissgen_routines.h"
#include "models/random/threshold_draw.h"
#include "module/spike_block.h"

namespace poissgen {
namespace {
// An infinite rate would never use up its drive: the spikes of its sample
// would not end. NaN is treated alike.
double usable_rate(double rate)
{
    return std::isfinite(rate) ? rate : 0.0;
}
}  // namespace

int32_t step(void* instance, double** in, double** out)
{
    auto& state = *static_cast<PoissonGenState*>(instance);
    SpikeBlock block;
    if (!block_start(block)) {
        *out = nullptr;
        return 0;
    }
    const double* rates = *in;
    const int32_t frame_size = state.frame_size;
    const double sample_period = state.sample_period;
    double threshold_left = state.threshold_left;
    double frame_offset = 0.0;
    bool grown = true;
    for (int32_t sample = 0; sample < frame_size && grown; ++sample) {
        const double rate = usable_rate(rates[sample]);
        if (threshold_left > rate) {
            threshold_left -= rate;
        } else {
            double remaining_drive = rate;
            double remaining_time = sample_period;
            while (grown && (threshold_left < remaining_drive || threshold_left == 0.0)) {
                const double f = threshold_left == 0.0 ? 1.0 : 1 - threshold_left / remaining_drive;
                remaining_time *= f;
                remaining_drive *= f;
                grown = block_append(block, frame_offset + sample_period - remaining_time);
                threshold_left = threshold_draw(state.random, sample_period);
            }
            // A block that could not grow ends the step; the sample's drive
            // left after its last spike is dropped with the rest of the frame.
            if (grown) {
                threshold_left -= remaining_drive;
            }
        }
        frame_offset += sample_period;
    }
    state.threshold_left = threshold_left;
    block_end(block);
    *out = block.values;
    return block.count;
}

}  // namespace poissgen
