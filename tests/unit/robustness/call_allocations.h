#pragma once

#include "tests/support/allocation_failure.h"

// Which of the allocations that one call asked for failed.
class CallAllocations {
public:
    explicit CallAllocations(const AllocationFailure& seam) : seam_(seam), first_(seam.allocations()) {}

    // Index among this call's allocations of the one that failed, or -1 when
    // none of them failed.
    int failed_index() const
    {
        const int failing = seam_.failing();
        return failing != AllocationFailure::NONE && failing >= first_ && failing < seam_.allocations() ? failing - first_ : -1;
    }

private:
    const AllocationFailure& seam_;
    int first_;
};
