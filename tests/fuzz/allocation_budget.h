// The memory a harness gives the code under test, through the core's
// allocation seam. Each call into a model may make a fixed number of
// allocations, after which the rest fail, and the fuzzer can make one chosen
// allocation fail besides. The model must meet both with its documented
// outcome. The budget also stands for the memory that ends an output whose
// input asks for more spikes than any machine holds (a rate of 1e300, a
// Repetition of 2^31): without it such a list grows until memory runs out.
#pragma once

class AllocationBudget {
public:
    // Block growths of 400 doubles each: a list of some 6400 values.
    static constexpr int ALLOCATIONS_PER_CALL = 16;

    AllocationBudget();
    ~AllocationBudget();

    AllocationBudget(const AllocationBudget&) = delete;
    AllocationBudget& operator=(const AllocationBudget&) = delete;

    // Gives the next call its full budget.
    void new_call();

    // Makes the allocation `later` allocations from now fail (0: the next
    // one); a negative `later` takes back a failure not yet met.
    void fail_after(int later);

    // How many allocations failed since new_call().
    int refused() const;
};
