// The descriptors one fuzzer input builds, each released when the input is done.
#pragma once

#include <string>
#include <vector>

#include "module/build_descriptor.h"

struct Descriptors {
    std::vector<ModuleDescriptor*> all;
    Descriptors() = default;
    Descriptors(const Descriptors&) = delete;
    Descriptors& operator=(const Descriptors&) = delete;
    ~Descriptors();
    // Builds a descriptor and its instance; a breach of the contract when it cannot.
    ModuleDescriptor* add(FillSlots fill_slots, const std::string& argument);
};
