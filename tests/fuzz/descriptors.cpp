/*
 * Keeps the descriptors it builds in one list, which the destructor releases, and copies a step's
 * block into a vector before freeing it.
 */
#include "tests/fuzz/descriptors.h"

#include <cstdlib>

#include "tests/fuzz/contract_breach.h"

Descriptors::~Descriptors()
{
    for (ModuleDescriptor* descriptor : all) {
        release_descriptor(descriptor);
    }
}

ModuleDescriptor* Descriptors::add(FillSlots fill_slots, const std::string& argument)
{
    ModuleDescriptor* descriptor = build_descriptor(fill_slots, argument.c_str());
    require(descriptor != nullptr, "no descriptor for '%s'", argument.c_str());
    all.push_back(descriptor);
    return descriptor;
}

std::vector<double> stepped(ModuleDescriptor& descriptor, const double* input)
{
    double* in = const_cast<double*>(input);
    // No buffer is supplied, so the step must store a block here that free accepts, even when its
    // count is 0.
    double* out = nullptr;
    const int32_t count = descriptor.step(descriptor.instance, &in, &out);
    require(out != nullptr && count >= 0, "a step gave no list");
    std::vector<double> list(out, out + count);
    std::free(out);
    return list;
}
