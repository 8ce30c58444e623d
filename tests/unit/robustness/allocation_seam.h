// Counts the core's allocations and makes one chosen allocation fail, for as
// long as an instance lives. Allocations are numbered from 0 in the order the
// core asks for them, so a run repeated with the same calls meets the same
// allocation under the same number.
#pragma once

class AllocationSeam {
public:
    static constexpr int NONE = -1;

    explicit AllocationSeam(int failing = NONE);
    ~AllocationSeam();

    AllocationSeam(const AllocationSeam&) = delete;
    AllocationSeam& operator=(const AllocationSeam&) = delete;

    // How many allocations were asked for so far, the failed one included.
    int made() const;

    // The number of the allocation that fails, or NONE.
    int failing() const;
};

// Which of the allocations that one call asked for failed.
class CallAllocations {
public:
    explicit CallAllocations(const AllocationSeam& seam) : seam_(seam), first_(seam.made()) {}

    // Index among this call's allocations of the one that failed, or -1 when
    // none of them failed.
    int failed_index() const
    {
        const int failing = seam_.failing();
        return failing != AllocationSeam::NONE && failing >= first_ && failing < seam_.made() ? failing - first_ : -1;
    }

private:
    const AllocationSeam& seam_;
    int first_;
};
