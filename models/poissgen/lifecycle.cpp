#include <cmath>
#include <cstdlib>

#include "models/common/frame_check.h"
#include "models/common/threshold_draw.h"
#include "models/poissgen/fibres.h"
#include "models/poissgen/state.h"
#include "module/allocator.h"

namespace mdx::poissgen {

// Allocates and seeds the state, with the seed word of the argument.
void* create(const char* argument)
{
    return create_seeded(read_seed_argument(argument));
}

void* create_seeded(const SeedWord& seed)
{
    auto* state = static_cast<PoissonGenState*>(core_calloc(1, sizeof(PoissonGenState)));
    if (state == nullptr) {
        return nullptr;
    }
    random_seed_word(state->random, seed);
    return state;
}

int32_t destroy(void* instance)
{
    std::free(instance);
    return 0;
}

// Starts a run and returns 0. A frame that is_runnable_frame refuses (a
// negative frame size, a sample rate above MAX_SAMPLE_RATE or without a
// positive finite sample period and frame duration) starts none: the
// instance is left as after create, its steps read no samples and give an
// empty train.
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
    state.threshold_left = threshold_draw(state.random, sample_period);
    return 0;
}

int32_t finish(void*)
{
    return 0;
}

}  // namespace mdx::poissgen
