#include <cmath>
#include <cstdint>
#include <cstring>

#include "models/refgen/state.h"
#include "module/module_descriptor.h"
#include "module/property_text.h"

namespace mdx::refgen {
namespace {
// Takes a new value over, or refuses it with the state untouched.
using Setter = int32_t (*)(RefGenState& state, double value);
using Getter = double (*)(const RefGenState& state);

struct Property {
    const char* name;
    Setter set;
    Getter get;
    const char* expected;  // what PROP_DESCRIBE tells
};

int32_t set_spont(RefGenState& state, double value)
{
    // The spike age at begin is a threshold over spont: a spont that is not
    // finite would make it NaN (or zero, where the threshold is infinite too),
    // and every spike time of the run with it.
    if (!std::isfinite(value)) {
        return PROP_REFUSED;
    }
    // -0 is taken as the 0 it means: over it the spike age would be -Inf.
    state.spont = value == 0.0 ? 0.0 : value;
    return PROP_OK;
}

double get_spont(const RefGenState& state)
{
    return state.spont;
}

int32_t set_repetition(RefGenState& state, double value)
{
    const double rounded = std::floor(value + 0.5);
    if (!(rounded >= static_cast<double>(INT32_MIN) && rounded <= static_cast<double>(INT32_MAX))) {
        return PROP_REFUSED;
    }
    state.Repetition = static_cast<int32_t>(rounded);
    return PROP_OK;
}

double get_repetition(const RefGenState& state)
{
    return static_cast<double>(state.Repetition);
}

const Property PROPERTIES[] = {
    {"spont", set_spont, get_spont, "a finite number of spikes per second"},
    {"Repetition", set_repetition, get_repetition,
     "a number of trains that rounds to a whole number from -2147483648 to 2147483647"},
};

const Property* find_property(const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    for (const Property& property : PROPERTIES) {
        if (std::strcmp(name, property.name) == 0) {
            return &property;
        }
    }
    return nullptr;
}
}  // namespace

// "spont" and "Repetition". A "spont" that is not finite, and a "Repetition"
// whose floor(value + 0.5) is NaN or outside 32 bits, are refused with
// PROP_REFUSED. A "spont" of -0 is stored as 0.
int32_t property(void* instance, const char* name, void* value, int32_t op)
{
    if (op == PROP_NAMES) {
        return write_property_names(value, PROPERTIES);
    }
    const Property* found = find_property(name);
    if (found == nullptr) {
        return PROP_UNKNOWN;
    }
    auto& state = *static_cast<RefGenState*>(instance);
    double* number = static_cast<double*>(value);
    switch (op) {
    case PROP_SET:
        return found->set(state, *number);
    case PROP_GET:
        *number = found->get(state);
        return PROP_OK;
    case PROP_COUNT:
        *number = 1.0;
        return PROP_OK;
    case PROP_ZERO:
        *number = 0.0;
        return PROP_OK;
    case PROP_DESCRIBE:
        return write_property_text(value, found->expected);
    default:
        return PROP_BADOP;
    }
}

}  // namespace mdx::refgen
