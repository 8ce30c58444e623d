#include <cmath>
#include <cstdlib>

#include "models/common/frame_check.h"
#include "models/common/threshold_draw.h"
#include "models/refgen/fibres.h"
#include "models/refgen/state.h"
#include "module/allocator.h"

namespace mdx::refgen {
namespace {
constexpr double DEFAULT_SPONT = 50.0;
constexpr double DEFAULT_FAST_AMPLITUDE = 0.5;
constexpr double DEFAULT_FAST_TIME_CONSTANT = 0.001;
constexpr double DEFAULT_SLOW_AMPLITUDE = 0.5;
constexpr double DEFAULT_SLOW_TIME_CONSTANT = 0.0125;
constexpr double DEFAULT_DEAD_TIME = 0.00075;
constexpr int32_t DEFAULT_REPETITION = 1;

void clear_run(RefGenState& state)
{
    state.frame_size = 0;
    state.sample_period = 0.0;
    state.threshold_left = 0.0;
    state.fast_term = 0.0;
    state.slow_term = 0.0;
    state.fast_decay = 0.0;
    state.slow_decay = 0.0;
    state.time_since_spike = 0.0;
}
}  // namespace

// Allocates and seeds the state, with the seed word of the argument.
void* create(const char* argument)
{
    return create_seeded(read_seed_argument(argument));
}

void* create_seeded(const SeedWord& seed)
{
    auto* state = static_cast<RefGenState*>(core_calloc(1, sizeof(RefGenState)));
    if (state == nullptr) {
        return nullptr;
    }
    random_seed_word(state->random, seed);
    state->spont = DEFAULT_SPONT;
    state->fast_amplitude = DEFAULT_FAST_AMPLITUDE;
    state->fast_time_constant = DEFAULT_FAST_TIME_CONSTANT;
    state->slow_amplitude = DEFAULT_SLOW_AMPLITUDE;
    state->slow_time_constant = DEFAULT_SLOW_TIME_CONSTANT;
    state->dead_time = DEFAULT_DEAD_TIME;
    state->Repetition = DEFAULT_REPETITION;
    return state;
}

int32_t destroy(void* instance)
{
    std::free(instance);
    return 0;
}

// Starts a run. A frame that is_runnable_frame refuses (a negative frame
// size, a sample rate above MAX_SAMPLE_RATE or without a positive finite
// sample period and frame duration) starts none, and so does a negative
// spont so close to 0 that the spike age at begin would be -Inf: the
// instance is left as after create, its steps read no samples and give
// empty trains. Returns the frame size of the run started (0 for none).
int32_t begin(void* instance, int32_t frame_size, double sample_rate)
{
    auto& state = *static_cast<RefGenState*>(instance);
    const double sample_period = 1.0 / sample_rate;
    if (!is_runnable_frame(frame_size, sample_rate)) {
        clear_run(state);
        return 0;
    }
    // The draw is divided by the sample period as well as by spont. Over a
    // spont of 0, or one so small that the quotient overflows, the age is
    // +Inf: no spike before the run. A negative spont that small gives -Inf,
    // which would keep every sample dead for ever: no run.
    const double time_since_spike = threshold_draw(state.random, sample_period) / state.spont;
    if (!(time_since_spike > -HUGE_VAL)) {
        clear_run(state);
        return 0;
    }
    state.frame_size = frame_size;
    state.sample_period = sample_period;
    state.time_since_spike = time_since_spike;
    state.fast_decay = std::exp(-sample_period / state.fast_time_constant);
    state.slow_decay = std::exp(-sample_period / state.slow_time_constant);
    if (state.dead_time >= state.time_since_spike) {
        state.fast_term = state.fast_amplitude;
        state.slow_term = state.slow_amplitude;
    } else {
        const double recovering = state.time_since_spike - state.dead_time;
        state.fast_term = state.fast_amplitude * std::exp(-recovering / state.fast_time_constant);
        state.slow_term = state.slow_amplitude * std::exp(-recovering / state.slow_time_constant);
    }
    state.threshold_left = threshold_draw(state.random, sample_period);
    return frame_size;
}

int32_t finish(void*)
{
    return 0;
}

}  // namespace mdx::refgen
