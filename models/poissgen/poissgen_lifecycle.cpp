/*
 * Makes, starts and releases one generator record. begin sets the frame size, sample period and
 * first threshold that step works from, and step carries the threshold on from frame to frame.
 */
#include <cmath>
#include <cstdlib>

#include "models/poissgen/poisson_gen_state.h"
#include "models/poissgen/poissgen_routines.h"
#include "models/random/threshold_draw.h"
#include "module/allocator.h"
#include "module/frame_check.h"

namespace poissgen {

void* create(const char* argument)
{
    // Zero-filled, so frame_size is 0 and a step before any begin reads no samples.
    auto* state = static_cast<PoissonGenState*>(core_calloc(1, sizeof(PoissonGenState)));
    if (state == nullptr) {
        return nullptr;
    }
    random_seed(state->random, argument);
    return state;
}

int32_t destroy(void* instance)
{
    std::free(instance);
    return 0;
}

int32_t begin(void* instance, int32_t frame_size, double sample_rate)
{
    auto& state = *static_cast<PoissonGenState*>(instance);
    const double sample_period = 1.0 / sample_rate;
    if (!is_runnable_frame(frame_size, sample_rate)) {
        state.frame_size = 0;
        state.sample_period = 0.0;
        state.threshold_left = 0.0;
        return 0;
    }
    state.frame_size = frame_size;
    state.sample_period = sample_period;
    // The stream is not reseeded here, so a later begin goes on from where the last run left it.
    state.threshold_left = threshold_draw(state.random, sample_period);
    return 0;
}

int32_t finish(void*)
{
    return 0;
}

}  // namespace poissgen
