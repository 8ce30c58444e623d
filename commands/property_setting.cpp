#include "commands/property_setting.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "commands/property_warning.h"

namespace {

// How many doubles the property reads by its own account, however many that
// is. A module that does not serve PROP_COUNT (a legacy one may not) is
// trusted and needs none; a count it cannot mean (NaN) is more than any
// value holds.
double declared_count(const ModuleDescriptor& module, const char* name)
{
    double count = 0;
    if (module.property(module.instance, name, &count, PROP_COUNT) != PROP_OK) {
        return 0;
    }
    return std::floor(count);
}

// How many values, repeated, may stand for all of the property's values,
// as one value does for a property with a value per fibre; 0 when none
// may. A module that does not know the question answers none.
double repeat_unit(const ModuleDescriptor& module, const char* name)
{
    double unit = 0;
    if (module.property(module.instance, name, &unit, PROP_REPEATS) != PROP_OK || !(unit >= 1)) {
        return 0;
    }
    return std::floor(unit);
}

// Whether the property takes an empty value, which sets it back to its
// default; it then has been set. A module that does not know the code
// answers no and is unchanged.
bool takes_empty(const ModuleDescriptor& module, const char* name, int32_t* status)
{
    double unused = 0;
    *status = module.property(module.instance, name, &unused, PROP_CLEAR);
    return *status != PROP_BADOP && *status != PROP_UNKNOWN;
}

// Hands the module a copy of the value: a property may write through the
// pointer, and the caller's value must stay as it was. The copy holds at
// least one double, room for the address that some properties store; a
// shorter value that stands for all is repeated to `full` doubles.
Failure set_copy(const ModuleDescriptor& module, const PropertyPair& pair, std::size_t full, int32_t* status)
{
    std::vector<double> value;
    try {
        value.assign(std::max<std::size_t>(std::max(pair.count, full), 1), 0.0);
    } catch (const std::bad_alloc&) {
        return fail(CONFIG_COMMAND, "outOfMemory", "out of memory for a copy of argument #%d", pair.position + 1);
    }
    if (full > 0) {
        for (std::size_t k = 0; k < full; ++k) {
            value[k] = pair.values[k % pair.count];
        }
    } else if (pair.count > 0) {
        std::copy_n(pair.values, pair.count, value.begin());
    }
    *status = module.property(module.instance, pair.name, value.data(), PROP_SET);
    return Failure{};
}

}  // namespace

Failure refuse_name_type()
{
    return fail(CONFIG_COMMAND, "badName", "PropertyName must be a string.");
}

Failure check_property_name(std::size_t length, int position)
{
    if (length < PROPERTY_NAME_SIZE) {
        return Failure{};
    }
    return refuse_argument(CONFIG_COMMAND, "nameTooLong", {position, "PropertyName"},
                           "at most %d characters expected, got %zu", static_cast<int>(PROPERTY_NAME_SIZE - 1),
                           length);
}

Warning no_properties_warning()
{
    return caution(CONFIG_COMMAND, "noProperties", "This module doesn't support Properties");
}

Failure set_property_pair(const ModuleDescriptor& module, bool legacy, const FrontWords& words,
                          const PropertyPair& pair, Warning* warning)
{
    // The module sees the name only up to its first NUL, which would make
    // 'Threshold' followed by a NUL and more text set Threshold.
    if (pair.holds_nul) {
        *warning = name_with_nul_warning();
        return Failure{};
    }
    const double needed = declared_count(module, pair.name);
    // Asked only of a value too short to be taken as it stands.
    const bool short_value = needed > static_cast<double>(pair.count);
    const double unit = short_value ? repeat_unit(module, pair.name) : 0;
    const bool repeated = unit > 0 && static_cast<double>(pair.count) == unit && std::fmod(needed, unit) == 0;
    int32_t status = PROP_OK;
    const bool emptied = short_value && pair.count == 0 && takes_empty(module, pair.name, &status);
    if (short_value && !repeated && !emptied) {
        if (unit > 0) {
            return refuse_argument(CONFIG_COMMAND, "badArgument", {pair.position + 1, "values"},
                                   "%.0f or %.0f values for '%s' expected, got %zu", unit, needed, pair.name,
                                   pair.count);
        }
        return refuse_argument(CONFIG_COMMAND, "badArgument", {pair.position + 1, "values"},
                               "%.0f values for '%s' expected, got %zu", needed, pair.name, pair.count);
    }
    const std::size_t full = repeated ? static_cast<std::size_t>(needed) : 0;
    if (Failure failure = emptied ? Failure{} : set_copy(module, pair, full, &status)) {
        return failure;
    }
    if (status == PROP_NO_MEMORY) {
        return fail(CONFIG_COMMAND, "outOfMemory", "out of memory in the %s while setting '%s'", words.module,
                    pair.name);
    }
    if (status != PROP_OK) {
        *warning = refusal_warning(module, legacy, {pair.name, status, pair.values, pair.count, needed});
    } else if (needed > 0 && static_cast<double>(pair.count) > needed) {
        *warning = caution(CONFIG_COMMAND, "extraValues", "'%s' uses %.0f values: %zu given, the first %.0f taken",
                           pair.name, needed, pair.count, needed);
    }
    return Failure{};
}
