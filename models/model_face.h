// The face every model shows, declared in the model's own namespace, which
// lies inside the project's (mdx::<model>), so that a model may be named
// like a standard function or type: its
// entry in the model table and the routines its slots hold. A model's
// state.h declares it (MDX_MODEL_FACE), and the model defines it in its
// folder's entry.cpp (with MDX_MODEL_ENTRY), lifecycle.cpp, properties.cpp,
// step.cpp and input_check.cpp; one without properties defines no property
// routine and leaves that slot null. A model's files include its state.h,
// never the table, so that a line added to the table rebuilds no model.
#pragma once

#include <cstdint>

#include "models/common/loader_words.h"
#include "module/model_entry.h"
#include "module/module_descriptor.h"

#define MDX_MODEL_FACE(model)                                                              \
    namespace mdx::model {                                                                      \
    extern const ModelEntry entry;                                                         \
    void fill_slots(ModuleDescriptor* descriptor);                                         \
    InputVerdict input_check(const void* instance, const double* data, int64_t available); \
    void* create(const char* argument);                                                    \
    int32_t destroy(void* instance);                                                       \
    int32_t begin(void* instance, int32_t frame_size, double sample_rate);                 \
    int32_t step(void* instance, double** in, double** out);                               \
    int32_t finish(void* instance);                                                        \
    int32_t property(void* instance, const char* name, void* value, int32_t op);           \
    }

// Defines the model's fill_slots and its entry: `python_class` the name of
// its Python class, `input` a ModelInput, `loader_words` the LoaderWord
// bits of the keys its loader reads, `property_slot` the model's property
// routine or nullptr, `properties` the null-ended names of its properties
// in the order they are applied, `population` its PopulationModel or
// nullptr, `lanes` whether that population steps in vector lanes. Every
// step of these models stores a block of its own.
#define MDX_MODEL_ENTRY(model, python_class, input, loader_words, property_slot, properties, population, lanes)  \
    namespace mdx::model {                                                                                          \
    void fill_slots(ModuleDescriptor* descriptor)                                                              \
    {                                                                                                          \
        descriptor->create = create;                                                                           \
        descriptor->destroy = destroy;                                                                         \
        descriptor->begin = begin;                                                                             \
        descriptor->step = step;                                                                               \
        descriptor->finish = finish;                                                                           \
        descriptor->property = property_slot;                                                                  \
    }                                                                                                          \
    const ModelEntry entry{#model,        python_class, "open_" #model, fill_slots, input_check, input,          \
                           loader_words,  true,         population,     properties, lanes};                      \
    }
