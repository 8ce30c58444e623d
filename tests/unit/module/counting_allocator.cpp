/*
 * Installs a hook that counts the allocations it is asked about and answers whether they fail; the
 * state is file-wide, so instances must not overlap.
 */
#include "counting_allocator.h"

#include "module/allocator.h"

namespace {
int allocation_count = 0;
bool failing = false;

bool count_allocation()
{
    ++allocation_count;
    return failing;
}
}  // namespace

CountingAllocator::CountingAllocator(bool fail)
{
    allocation_count = 0;
    failing = fail;
    set_allocation_failer(count_allocation);
}

CountingAllocator::~CountingAllocator()
{
    set_allocation_failer(nullptr);
}

int CountingAllocator::allocations() const
{
    return allocation_count;
}
