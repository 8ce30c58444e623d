// The models of the table as the parameters of a test suite, so that a
// suite that holds for every model of a kind runs for each one the table
// lists, a new model included.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "module/model_entry.h"

// Every model of the table that reads frames of the kind `input`.
std::vector<ModelEntry> table_models(ModelInput input);

// Those of them whose create reads a seed: their streams are random.
std::vector<ModelEntry> seeded_table_models(ModelInput input);

// Printed by name, not as the bytes of its pointers.
inline void PrintTo(const ModelEntry& model, std::ostream* out)
{
    *out << model.name;
}

// Names the instantiations of a suite over table_models.
struct ModelName {
    template <typename Info>
    std::string operator()(const Info& info) const { return info.param.name; }
};
