// The shot-noise neuron's named properties.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "models/spikesum/help_lines.h"
#include "models/spikesum/state.h"
#include "models/spikesum/strength_layout.h"
#include "module/allocator.h"
#include "module/module_descriptor.h"
#include "module/property_text.h"

namespace mdx::spikesum {

namespace {

// Serves one operation code on one property's value buffer.
using Serve = int32_t (*)(ShotNoiseState& state, void* value, int32_t op);

struct Property {
    const char* name;
    Serve serve;
    // What PROP_DESCRIBE tells; null for a property that serves every
    // code itself.
    const char* expected;
};

double one_value(const ShotNoiseState&)
{
    return 1.0;
}

// A new table always starts from zeros: magnitudes and time constants are
// set afterwards through SynapseStrength. A count that rounds below one
// channel or past a 32-bit integer is refused, and a table that cannot be
// made leaves the old one in place.
int32_t set_num_channels(ShotNoiseState& state, const double* value)
{
    const double count = std::floor(value[0] + 0.1);
    if (!(count >= 1 && count <= INT32_MAX)) {
        return PROP_REFUSED;
    }
    auto* table = static_cast<SynapseChannel*>(core_calloc_lines(static_cast<std::size_t>(count), sizeof(SynapseChannel)));
    if (table == nullptr) {
        return PROP_NO_MEMORY;
    }
    std::free(state.channels);
    release_decay_groups(state.decay);
    state.channels = table;
    state.num_channels = static_cast<int32_t>(count);
    state.synapses_set = false;
    return PROP_OK;
}

void get_num_channels(const ShotNoiseState& state, double* value)
{
    value[0] = state.num_channels;
}

double strength_count(const ShotNoiseState& state)
{
    return 2.0 * state.num_channels;
}

// Each channel in turn: its magnitude, then its time constant. The decay
// divides by the time constant, so one that is not positive (0, below 0 or
// NaN) refuses the whole set; Inf is a channel that never decays. A lack of
// memory for the time constants' groups refuses it too and leaves the old
// values in place.
int32_t set_strength(ShotNoiseState& state, const double* value)
{
    for (int32_t channel = 0; channel < state.num_channels; ++channel) {
        if (!(value[time_constant_index(channel)] > 0)) {
            return PROP_REFUSED;
        }
    }
    DecayGroups decay{};
    if (!make_decay_groups(value, state.num_channels, decay)) {
        return PROP_NO_MEMORY;
    }
    release_decay_groups(state.decay);
    state.decay = decay;
    for (int32_t channel = 0; channel < state.num_channels; ++channel) {
        state.channels[channel].magnitude = value[magnitude_index(channel)];
        state.channels[channel].time_constant = value[time_constant_index(channel)];
    }
    state.synapses_set = true;
    return PROP_OK;
}

void get_strength(const ShotNoiseState& state, double* value)
{
    for (int32_t channel = 0; channel < state.num_channels; ++channel) {
        value[magnitude_index(channel)] = state.channels[channel].magnitude;
        value[time_constant_index(channel)] = state.channels[channel].time_constant;
    }
}

int32_t set_threshold(ShotNoiseState& state, const double* value)
{
    state.threshold = value[0];
    return PROP_OK;
}

void get_threshold(const ShotNoiseState& state, double* value)
{
    value[0] = state.threshold;
}

int32_t set_dead_time(ShotNoiseState& state, const double* value)
{
    state.dead_time = value[0];
    return PROP_OK;
}

void get_dead_time(const ShotNoiseState& state, double* value)
{
    value[0] = state.dead_time;
}

// A property held as doubles: its count, getter and setter, behind the four
// operation codes.
template <double (*count)(const ShotNoiseState&), void (*get)(const ShotNoiseState&, double*),
          int32_t (*set)(ShotNoiseState&, const double*)>
int32_t serve_numbers(ShotNoiseState& state, void* value, int32_t op)
{
    auto* numbers = static_cast<double*>(value);
    switch (op) {
    case PROP_SET:
        return set(state, numbers);
    case PROP_GET:
        get(state, numbers);
        return PROP_OK;
    case PROP_COUNT:
        numbers[0] = count(state);
        return PROP_OK;
    case PROP_ZERO:
        numbers[0] = 0.0;
        return PROP_OK;
    default:
        return PROP_BADOP;
    }
}

// Every operation code, however odd, gets the address of the help lines.
int32_t serve_help(ShotNoiseState&, void* value, int32_t)
{
    const char* const* lines = help_lines;
    std::memcpy(value, &lines, sizeof lines);
    return PROP_OK;
}

const Property properties[] = {
    {"NumChannels", serve_numbers<one_value, get_num_channels, set_num_channels>,
     "a whole number from 1 to 2147483647"},
    {"SynapseStrength", serve_numbers<strength_count, get_strength, set_strength>,
     "2 x NumChannels values, per channel a magnitude, then a time constant above 0 (Inf: no decay)"},
    {"Threshold", serve_numbers<one_value, get_threshold, set_threshold>, "a conductance in siemens"},
    {"dead_time", serve_numbers<one_value, get_dead_time, set_dead_time>, "a time in seconds"},
    {"HelpInfo", serve_help, nullptr},
};

const Property* find_property(const char* name)
{
    for (const Property& candidate : properties) {
        if (std::strcmp(candidate.name, name) == 0) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

// HelpInfo answers every code with its address, the description codes
// included; the other properties answer those through the table.
int32_t property(void* instance, const char* name, void* value, int32_t op)
{
    const Property* found = find_property(name);
    if (found != nullptr && found->expected == nullptr) {
        return found->serve(*static_cast<ShotNoiseState*>(instance), value, op);
    }
    if (op == PROP_NAMES) {
        return write_property_names(value, properties);
    }
    if (found == nullptr) {
        return PROP_UNKNOWN;
    }
    if (op == PROP_DESCRIBE) {
        return write_property_text(value, found->expected);
    }
    return found->serve(*static_cast<ShotNoiseState*>(instance), value, op);
}

}  // namespace mdx::spikesum
