/*
 * Filters the model table by input kind and hands back copies of its entries in table order; the
 * seeded list is the same one with every entry that lacks LOADER_SEED taken out.
 */
#include "tests/support/table_models.h"

#include <algorithm>

#include "models/common/loader_words.h"
#include "models/model_table.h"

std::vector<ModelEntry> table_models(ModelInput input)
{
    std::vector<ModelEntry> models;
    for (std::size_t k = 0; k < MODEL_COUNT; ++k) {
        if (MODEL_TABLE[k]->input == input) {
            models.push_back(*MODEL_TABLE[k]);
        }
    }
    return models;
}

std::vector<ModelEntry> seeded_table_models(ModelInput input)
{
    std::vector<ModelEntry> models = table_models(input);
    models.erase(std::remove_if(models.begin(), models.end(), [](const ModelEntry& model) { return (model.loader_words & LOADER_SEED) == 0; }),
                 models.end());
    return models;
}
