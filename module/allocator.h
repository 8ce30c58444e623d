// Every allocation of the core goes through these two routines, so that a
// test can make any one of them fail. What they return is released with
// std::free, like any block of the standard allocator.
#pragma once

#include <cstddef>

void* core_calloc(std::size_t count, std::size_t size);
void* core_realloc(void* block, std::size_t size);

// A zero-filled block for records that several threads write, each its
// own: a small one starts on a cache line and fills whole lines, so that
// no two share one (a write takes the whole line away from every other
// core); a large one is core_calloc's, whose lines are all its own but
// the two at its ends, and whose pages stay untouched until used.
void* core_calloc_lines(std::size_t count, std::size_t size);

// Test seam: while a failer is set it is asked before every allocation, and
// an answer of true makes that allocation fail. Null restores the default.
using AllocationFailer = bool (*)();
void set_allocation_failer(AllocationFailer failer);
