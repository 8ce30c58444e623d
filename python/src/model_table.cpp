/*
 * Holds one constant row per model and finds a row by exact, case-sensitive name; the pointer
 * returned addresses static storage, so it stays valid and is not freed.
 */
#include "python/src/model_table.h"

#include <cstring>

#include "models/poissgen/poissgen.h"
#include "models/refgen/refgen.h"
#include "models/spikesum/spikesum.h"

namespace {

const PythonModel MODELS[] = {
    {"spikesum", "open_spikesum", spikesum::fill_slots, spikesum::input_check},
    {"refgen", "open_refgen", refgen::fill_slots, refgen::input_check},
    {"poissgen", "open_poissgen", poissgen::fill_slots, poissgen::input_check},
};

}  // namespace

const PythonModel* find_model(const char* name)
{
    // The name must not be null, since strcmp reads it.
    for (const PythonModel& model : MODELS) {
        if (std::strcmp(model.name, name) == 0) {
            return &model;
        }
    }
    return nullptr;
}
