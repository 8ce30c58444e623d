// The descriptors one fuzzer input builds, each released when the input is
// done, and a step of one of them.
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

// One step over `input`, its list copied out and freed; a breach of the
// contract when the step gives no list.
std::vector<double> stepped(ModuleDescriptor& descriptor, const double* input);
