/*
 * Pairs each generator's slots with its own input check, refgen first.
 */
#include "tests/unit/generators/generator_kinds.h"

#include "models/model_table.h"

const GeneratorKind GENERATOR_KINDS[2] = {
    {"refgen", refgen::fill_slots, refgen::input_check},
    {"poissgen", poissgen::fill_slots, poissgen::input_check},
};
