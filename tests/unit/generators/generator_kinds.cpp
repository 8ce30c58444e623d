#include "tests/unit/generators/generator_kinds.h"

#include "models/poissgen/poissgen.h"
#include "models/refgen/refgen.h"

const GeneratorKind GENERATOR_KINDS[2] = {
    {"refgen", refgen::fill_slots, refgen::input_check},
    {"poissgen", poissgen::fill_slots, poissgen::input_check},
};
