// The warning for a pair that a module did not take. It begins with the
// sentence modules have always earned, then, where the module can say,
// tells why and what stays:
//   This module doesn't support this Property. (NumChannels 0 refused: a
//   whole number from 1 to 2147483647 expected; NumChannels stays 1)
//   This module doesn't support this Property. (no property 'threshold';
//   did you mean 'Threshold'?)
// A legacy module, or one that serves no description codes, earns the
// sentence alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/failure.h"
#include "module/module_descriptor.h"

constexpr const char* NOT_SUPPORTED = "This module doesn't support this Property.";

struct RefusedPair {
    const char* name;       // as the module was given it
    int32_t status;         // what PROP_SET gave
    const double* values;   // the caller's value
    std::size_t count;      // how many doubles it holds
    double declared_count;  // what PROP_COUNT gave; 0 when not served
};

// The config warning for `pair` that `module` did not take: valueRefused
// for a refused value, unknownProperty for any other status.
Warning refusal_warning(const ModuleDescriptor& module, bool legacy, const RefusedPair& pair);

// For a name that holds a NUL character, which no module can be asked about.
Warning name_with_nul_warning();
