/*
 * Pairs building with release: the slots are filled before create is called through the record,
 * and destroy runs before the record that holds its pointer is freed.
 */
#include "module/build_descriptor.h"

#include <cstdlib>

#include "module/allocator.h"

ModuleDescriptor* build_descriptor(FillSlots fill_slots, const char* argument)
{
    auto* descriptor = static_cast<ModuleDescriptor*>(core_calloc(1, sizeof(ModuleDescriptor)));
    if (descriptor == nullptr) {
        return nullptr;
    }
    clear_descriptor_words(descriptor);
    fill_slots(descriptor);
    descriptor->instance = descriptor->create(argument);
    if (descriptor->instance == nullptr) {
        // Only the record is freed, since there is no instance to pass to destroy.
        std::free(descriptor);
        return nullptr;
    }
    return descriptor;
}

void release_descriptor(ModuleDescriptor* descriptor)
{
    descriptor->destroy(descriptor->instance);
    std::free(descriptor);
}
