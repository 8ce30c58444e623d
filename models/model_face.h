// The face every model shows, declared in the model's own namespace: its
// entry in the model table and the routines its slots hold. A model defines
// them in its folder's entry.cpp, lifecycle.cpp, properties.cpp, step.cpp
// and input_check.cpp; one without properties defines no property routine
// and leaves that slot null.
#pragma once

#include <cstdint>

#include "module/model_entry.h"
#include "module/module_descriptor.h"

#define MDX_MODEL_FACE(model)                                                              \
    namespace model {                                                                      \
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
