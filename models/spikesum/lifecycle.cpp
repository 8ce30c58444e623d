// Creating, starting, finishing and destroying a shot-noise neuron.
#include <cstdlib>

#include "models/spikesum/state.h"
#include "module/allocator.h"
#include "module/module_descriptor.h"

namespace mdx::spikesum {

namespace {

void release_run_arrays(ShotNoiseState& state)
{
    std::free(state.cursors);
    std::free(state.cursor_channel);
    state.cursors = nullptr;
    state.cursor_channel = nullptr;
    state.run_channels = 0;
}

void set_default(ShotNoiseState& state, const char* name, double* value)
{
    property(&state, name, value, PROP_SET);
}

}  // namespace

// Applies the defaults through the module's own property routine; an
// instance whose channel table or default synapses cannot be made is not
// handed out.
void* create(const char*)
{
    auto* state = static_cast<ShotNoiseState*>(core_calloc_lines(1, sizeof(ShotNoiseState)));
    if (state == nullptr) {
        return nullptr;
    }
    state->channels = nullptr;
    double channel_count = 1.0;
    double strength[] = {2e-08, 0.0001};
    double threshold = 3e-08;
    double dead_time = 0.0007;
    set_default(*state, "NumChannels", &channel_count);
    set_default(*state, "SynapseStrength", strength);
    set_default(*state, "Threshold", &threshold);
    set_default(*state, "dead_time", &dead_time);
    if (state->channels == nullptr || !state->synapses_set) {
        destroy(state);
        return nullptr;
    }
    return state;
}

// Releases the run arrays too, so that a Started instance leaks nothing.
int32_t destroy(void* instance)
{
    auto* state = static_cast<ShotNoiseState*>(instance);
    if (state != nullptr) {
        release_run_arrays(*state);
        release_decay_groups(state->decay);
        std::free(state->channels);
        std::free(state);
    }
    return 0;
}

// Arrays that cannot be made leave the instance not Started, so that the
// next step reads nothing. The result is frame_size either way: no caller
// reads it.
int32_t begin(void* instance, int32_t frame_size, double sample_rate)
{
    auto& state = *static_cast<ShotNoiseState*>(instance);
    state.frame_size = frame_size;
    state.sample_period = 1.0 / sample_rate;
    release_run_arrays(state);
    const auto slots = static_cast<std::size_t>(state.num_channels);
    state.cursors = static_cast<const double**>(core_calloc_lines(slots, sizeof(const double*)));
    state.cursor_channel = static_cast<int32_t*>(core_calloc_lines(slots, sizeof(int32_t)));
    if (state.cursors == nullptr || state.cursor_channel == nullptr) {
        release_run_arrays(state);
    } else {
        state.run_channels = state.num_channels;
    }
    for (int32_t channel = 0; channel < state.num_channels; ++channel) {
        state.channels[channel].conductance = 0.0;
    }
    state.last_event_time = 0.0;
    state.last_spike_time = 0.0;
    state.frame_duration = state.sample_period * frame_size;
    return frame_size;
}

int32_t finish(void* instance)
{
    release_run_arrays(*static_cast<ShotNoiseState*>(instance));
    return 0;
}

}  // namespace mdx::spikesum
