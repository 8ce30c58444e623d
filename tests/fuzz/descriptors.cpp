#include "tests/fuzz/descriptors.h"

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
