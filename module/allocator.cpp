/*
 * Both routines ask the failer first, if one is set, and return null on true without calling the
 * standard allocator.
 */
#include "module/allocator.h"

#include <cstdlib>

namespace {
AllocationFailer current_failer = nullptr;

bool should_fail()
{
    return current_failer != nullptr && current_failer();
}
}  // namespace

void* core_calloc(std::size_t count, std::size_t size)
{
    return should_fail() ? nullptr : std::calloc(count, size);
}

void* core_realloc(void* block, std::size_t size)
{
    // A forced failure leaves the old block allocated, as a real one does, so the caller still
    // owns it.
    return should_fail() ? nullptr : std::realloc(block, size);
}

void set_allocation_failer(AllocationFailer failer)
{
    current_failer = failer;
}
