// The rules of config(handle, PropertyName1, values, ...) for one pair, for
// every front: the front reads the pair, these check it and set it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/argument.h"
#include "commands/front_words.h"
#include "module/module_descriptor.h"

constexpr const char* CONFIG_COMMAND = "config";

// Names hold at most PROPERTY_NAME_SIZE - 1 (999) characters of the host.
constexpr std::size_t PROPERTY_NAME_SIZE = 1000;

// The refusal of a name that is no text.
Failure refuse_name_type();

// A name of `length` characters standing at argument `position`.
Failure check_property_name(std::size_t length, int position);

// For a module whose property slot is null.
Warning no_properties_warning();

struct PropertyPair {
    const char* name;       // NUL-terminated, as the module is given it
    bool holds_nul;         // whether the name as the user gave it holds a NUL
    const double* values;   // the caller's value, never written
    std::size_t count;      // how many doubles it holds
    int position;           // the argument number of the name
};

// Sets the pair on `module` (a legacy one when `legacy`): refused when the
// value holds fewer doubles than the property reads by its own account
// (unless it is one double and the property lets one stand for all: it is
// then repeated), or the module runs out of memory. A pair the module does not take, or whose
// name no module can be asked about, sets `warning` and is no failure; so
// does a value of more doubles than the property reads, whose first ones
// are taken (mdx:config:extraValues).
Failure set_property_pair(const ModuleDescriptor& module, bool legacy, const FrontWords& words,
                          const PropertyPair& pair, Warning* warning);
