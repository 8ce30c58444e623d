/*
 * Drives a LegacyModule through ModuleDescriptor slots: the adapter carries the record as its
 * instance, and each forwarding slot casts it back and calls the record's own routine. Only begin
 * also translates the result.
 */
#include "module/legacy_module.h"

#include <cstdlib>
#include <cstring>

#include "module/allocator.h"

namespace {
LegacyModule* as_legacy(void* record)
{
    return static_cast<LegacyModule*>(record);
}
}  // namespace

bool is_legacy_record(const void* record)
{
    uint32_t first_word = 0;
    // Copying the bytes reads the word without assuming which of the two record types is there, so
    // no aliasing rule is broken.
    std::memcpy(&first_word, record, sizeof first_word);
    return first_word != 0;
}

ModuleDescriptor* wrap_legacy_module(LegacyModule* record)
{
    auto* adapter = static_cast<ModuleDescriptor*>(core_calloc(1, sizeof(ModuleDescriptor)));
    if (adapter == nullptr) {
        return nullptr;
    }
    clear_descriptor_words(adapter);
    adapter->create = legacy_create;
    adapter->destroy = legacy_destroy;
    adapter->begin = legacy_begin;
    adapter->step = legacy_step;
    adapter->finish = legacy_finish;
    adapter->property = legacy_property;
    // Stored directly, because legacy_create returns null and could not supply it.
    adapter->instance = record;
    return adapter;
}

void* legacy_create(const char*)
{
    return nullptr;
}

int32_t legacy_destroy(void* record)
{
    LegacyModule* legacy = as_legacy(record);
    // The routine's pointer lives in the record, so this call must come before the free.
    const int32_t result = legacy->release(legacy, 0, -1);
    std::free(legacy);
    return result;
}

int32_t legacy_begin(void* record, int32_t frame_size, double sample_rate)
{
    LegacyModule* legacy = as_legacy(record);
    const int32_t result = legacy->begin(legacy->instance, frame_size, static_cast<float>(sample_rate));
    // With a frame_size of 256, a return of 256 becomes 0 and a return of 0 becomes 1; with a
    // frame_size of 0, a return of 0 is success.
    return result == frame_size ? 0 : 1;
}

int32_t legacy_step(void* record, double** in, double** out)
{
    LegacyModule* legacy = as_legacy(record);
    return legacy->step(legacy->instance, in, out);
}

int32_t legacy_finish(void* record)
{
    LegacyModule* legacy = as_legacy(record);
    return legacy->finish(legacy->instance);
}

int32_t legacy_property(void* record, const char* name, void* value, int32_t op)
{
    LegacyModule* legacy = as_legacy(record);
    return legacy->property(legacy->instance, name, value, op);
}
