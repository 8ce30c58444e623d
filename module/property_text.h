// The texts of the description codes (PROP_DESCRIBE, PROP_NAMES): written
// by a model into the caller's PropertyText, read back by a command that
// trusts nothing a module writes there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "module/module_descriptor.h"

// Model side. Starts the text afresh with `text`, cut to fit; PROP_OK.
int32_t write_property_text(void* value, const char* text);

// Adds `piece` after the text already written, cut to fit.
void append_property_text(void* value, const char* piece);

// The `name` of every entry of a property table, one per line; PROP_OK.
template <typename Entry, std::size_t N>
int32_t write_property_names(void* value, const Entry (&table)[N])
{
    write_property_text(value, table[0].name);
    for (std::size_t k = 1; k < N; ++k) {
        append_property_text(value, "\n");
        append_property_text(value, table[k].name);
    }
    return PROP_OK;
}

// Caller side: asks `op` of the property `name` and takes the answer only
// when the module served it with a text that is not empty and holds only
// printable characters (and line ends, for PROP_NAMES). Otherwise false,
// with `text` empty: a module that does not know the code, or writes what
// no reader should print, or answers every code alike (code 5 included,
// which no property knows), leaves nothing to show.
bool ask_property_text(const ModuleDescriptor& module, const char* name, int32_t op, PropertyText& text);

// Of the lines of `names`, the one closest to `name` ignoring case, into
// `closest`; false when even that one takes more edits than a slip of the
// keyboard would (one in three characters, at least one).
bool closest_property_name(const char* name, const PropertyText& names, PropertyText& closest);
