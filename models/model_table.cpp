/*
 * Expands the model list into an array of entry addresses, searched in list order by exact name.
 */
#include "models/model_table.h"

#include <cstring>

#define MDX_ENTRY_ADDRESS(model) &mdx::model::entry,

const ModelEntry* const MODEL_TABLE[] = {MDX_MODELS(MDX_ENTRY_ADDRESS)};
const std::size_t MODEL_COUNT = sizeof MODEL_TABLE / sizeof MODEL_TABLE[0];

const ModelEntry* find_model(const char* name)
{
    for (std::size_t k = 0; k < MODEL_COUNT; ++k) {
        // `name` must not be null, since strcmp reads it.
        if (std::strcmp(MODEL_TABLE[k]->name, name) == 0) {
            return MODEL_TABLE[k];
        }
    }
    return nullptr;
}
