/*
 * Refuses allocations through a hook that stays installed while an AllocationBudget lives. The
 * counters are shared by the file, so lifetimes must not overlap.
 */
#include "tests/fuzz/allocation_budget.h"

#include "module/allocator.h"

namespace {
int allowed = 0;
int until_failure = -1;
int refusals = 0;

bool allocation_fails()
{
    // Counts down only from zero or above: 2 passes two allocations, picks the third and rests at
    // -1.
    const bool chosen = until_failure >= 0 && until_failure-- == 0;
    if (chosen || allowed <= 0) {
        ++refusals;
        return true;
    }
    --allowed;
    return false;
}
}  // namespace

AllocationBudget::AllocationBudget()
{
    allowed = ALLOCATIONS_PER_CALL;
    until_failure = -1;
    refusals = 0;
    set_allocation_failer(allocation_fails);
}

AllocationBudget::~AllocationBudget()
{
    set_allocation_failer(nullptr);
}

void AllocationBudget::new_call()
{
    // until_failure is kept, so a chosen failure can fall in a later call.
    allowed = ALLOCATIONS_PER_CALL;
    refusals = 0;
}

void AllocationBudget::fail_after(int later)
{
    until_failure = later;
}

int AllocationBudget::refused() const
{
    return refusals;
}
