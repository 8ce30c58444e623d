// Counts the core's allocations and makes chosen ones fail, for as long as an
// instance lives. Allocations are numbered from 0 in the order the core asks
// for them after construction, so a run repeated with the same calls meets
// the same allocation under the same number.
#pragma once

class AllocationFailure {
public:
    static constexpr int NONE = -1;
    enum Span { FROM_THERE_ON, THAT_ONE_ALONE };

    // Fails allocation `first_failing` and, with FROM_THERE_ON, every one
    // after it; NONE (or any negative number) fails none and only counts.
    explicit AllocationFailure(int first_failing = NONE, Span span = FROM_THERE_ON);
    ~AllocationFailure();

    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

    // How many allocations were asked for so far, failed ones included.
    int allocations() const;

    // The number of the first allocation that fails, or NONE.
    int failing() const;
};
