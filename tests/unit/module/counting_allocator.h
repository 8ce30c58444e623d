// Counts the allocations of the core, optionally making them fail, for as
// long as an instance lives.
#pragma once

class CountingAllocator {
public:
    explicit CountingAllocator(bool fail = false);
    ~CountingAllocator();

    CountingAllocator(const CountingAllocator&) = delete;
    CountingAllocator& operator=(const CountingAllocator&) = delete;

    int allocations() const;
};
