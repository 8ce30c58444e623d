/*
 * Hands the allocator a predicate that numbers each request and fails the one whose number was
 * chosen. Count and choice are file-level variables, so constructing an instance restarts the
 * numbering.
 */
#include "tests/unit/robustness/allocation_seam.h"

#include "module/allocator.h"

namespace {
int allocations_made = 0;
int failing_allocation = AllocationSeam::NONE;

bool next_allocation_fails()
{
    // The count moves on even when the request fails; NONE is -1 and never equals a count that
    // starts at 0.
    return allocations_made++ == failing_allocation;
}
}  // namespace

AllocationSeam::AllocationSeam(int failing)
{
    allocations_made = 0;
    failing_allocation = failing;
    set_allocation_failer(next_allocation_fails);
}

AllocationSeam::~AllocationSeam()
{
    set_allocation_failer(nullptr);
}

int AllocationSeam::made() const
{
    return allocations_made;
}

int AllocationSeam::failing() const
{
    return failing_allocation;
}
