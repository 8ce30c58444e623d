// Both generators side by side, for the tests that hold for either.
#pragma once

#include <ostream>
#include <string>

#include "module/input_check.h"
#include "tests/unit/generators/generator_harness.h"

struct GeneratorKind {
    const char* name;
    FillSlots fill_slots;
    InputCheck input_check;
};

extern const GeneratorKind GENERATOR_KINDS[2];

// Printed by name, not as the bytes of its pointers.
inline void PrintTo(const GeneratorKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// Names the instantiations of a suite over GENERATOR_KINDS.
struct KindName {
    template <typename Info>
    std::string operator()(const Info& info) const { return info.param.name; }
};
