/*
 * Installs a hook that numbers each allocation the core asks for and answers whether it must fail.
 * The count and the choice live in file-level variables, so only one instance may live at a time:
 * a second restarts the count, and either destructor removes the hook.
 */
#include "tests/support/allocation_failure.h"

#include "module/allocator.h"

namespace {
int allocations_asked = 0;
int failing_from = AllocationFailure::NONE;
AllocationFailure::Span failing_span = AllocationFailure::FROM_THERE_ON;

bool count_and_decide()
{
    const int index = allocations_asked++;
    if (failing_from < 0) {
        return false;
    }
    // With failing_from 2, index 2 fails, and index 3 only under FROM_THERE_ON.
    return failing_span == AllocationFailure::FROM_THERE_ON ? index >= failing_from : index == failing_from;
}
}  // namespace

AllocationFailure::AllocationFailure(int first_failing, Span span)
{
    allocations_asked = 0;
    failing_from = first_failing < 0 ? NONE : first_failing;
    failing_span = span;
    set_allocation_failer(count_and_decide);
}

AllocationFailure::~AllocationFailure()
{
    set_allocation_failer(nullptr);
    failing_from = NONE;
}

int AllocationFailure::allocations() const
{
    return allocations_asked;
}

int AllocationFailure::failing() const
{
    return failing_from;
}
