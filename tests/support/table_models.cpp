/*
 * Filters the model table by input kind, then by whether a model takes a seed; entries are copied
 * and keep the table's order.
 */
#include "tests/support/table_models.h"

#include <algorithm>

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
    // remove_if only moves the kept entries forward; erase drops the tail.
    models.erase(std::remove_if(models.begin(), models.end(), [](const ModelEntry& model) { return !model.takes_seed; }),
                 models.end());
    return models;
}
