// The module-made block: the spike-time list of one step, allocated by the
// model and handed to the caller, who frees it with std::free.
//
// It starts with capacity 400 in a block of 401 doubles and, whenever an
// append makes the count reach the capacity, grows by 400 doubles. The one
// spare slot means a terminator always fits without a test.
//
// A step whose block cannot be made at all stores null in the output
// pointer and returns 0; callers turn that into an out-of-memory error.
//
// A population keeps one list per instance from step to step (a million
// fibres may be one handle), so its lists start small instead: capacity 2
// in a block of 3 doubles (a train and its terminator fit without growing),
// doubling the block (capacity 5, 11, 23, ...) up to 400, then growing by
// 400 as a step's block does. A list that one of many threads writes, each
// its own, may start on a cache line of its own instead: capacity 7 in a
// block of 8 doubles (then 15, 31, ...).
#pragma once

#include <cstdint>

constexpr int32_t BLOCK_GROWTH = 400;

struct SpikeBlock {
    double* values = nullptr;  // capacity + 1 doubles
    int32_t count = 0;
    int32_t capacity = 0;
};

// Makes the first 401 doubles. False when they cannot be allocated.
bool block_start(SpikeBlock& block);

// Makes the first 3 doubles of a population's list. False when they cannot
// be allocated.
bool list_start(SpikeBlock& block);

// Makes the first 8 doubles of a population's list, on one cache line of
// their own. False when they cannot be allocated.
bool list_start_on_line(SpikeBlock& block);

// Appends one value and grows the block if the count reached the capacity.
// False when that growth failed: the block then has room for one more value
// only, which the model spends on a terminator before it ends its list.
bool block_append(SpikeBlock& block, double value);

// Writes the final terminator into the slot that is always there.
void block_end(SpikeBlock& block);
