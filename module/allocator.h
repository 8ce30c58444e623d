// Every allocation of the core goes through these two routines, so that a
// test can make any one of them fail. What they return is released with
// std::free, like any block of the standard allocator.
#pragma once

#include <cstddef>

void* core_calloc(std::size_t count, std::size_t size);
void* core_realloc(void* block, std::size_t size);

// Test seam: while a failer is set it is asked before every allocation, and
// an answer of true makes that allocation fail. Null restores the default.
using AllocationFailer = bool (*)();
void set_allocation_failer(AllocationFailer failer);
