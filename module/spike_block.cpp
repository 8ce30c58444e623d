/*
 * Allocates and grows the block behind a spike-time list. A start function empties the struct and
 * makes the first doubles, block_append stores values, and block_end closes the list. Growth goes
 * through resize, which keeps one double beyond capacity, so a terminator fits even when count
 * equals capacity.
 */
#include "module/spike_block.h"

#include <algorithm>
#include <cstddef>

#include "module/allocator.h"
#include "module/module_descriptor.h"

namespace {
bool resize(SpikeBlock& block, int32_t capacity)
{
    void* grown = core_realloc(block.values, (static_cast<std::size_t>(capacity) + 1) * sizeof(double));
    if (grown == nullptr) {
        return false;
    }
    block.values = static_cast<double*>(grown);
    block.capacity = capacity;
    return true;
}
}  // namespace

bool block_start(SpikeBlock& block)
{
    // The reset drops the old pointer without freeing it, so the block must not own doubles here.
    block = SpikeBlock{};
    return resize(block, BLOCK_GROWTH);
}

bool list_start(SpikeBlock& block)
{
    block = SpikeBlock{};
    return resize(block, 2);
}

bool list_start_on_line(SpikeBlock& block)
{
    constexpr int32_t LINE_VALUES = 8;
    block = SpikeBlock{};
    block.values = static_cast<double*>(core_calloc_lines(LINE_VALUES, sizeof(double)));
    block.capacity = block.values != nullptr ? LINE_VALUES - 1 : 0;
    return block.values != nullptr;
}

// A small list doubles its block until it holds BLOCK_GROWTH; then every
// block grows by BLOCK_GROWTH.
bool block_append(SpikeBlock& block, double value)
{
    block.values[block.count++] = value;
    if (block.count < block.capacity) {
        return true;
    }
    if (block.capacity < BLOCK_GROWTH) {
        // Capacity 2 becomes 5; 383 would become 767 but is cut to 400.
        return resize(block, std::min(2 * block.capacity + 1, BLOCK_GROWTH));
    }
    // The limit is tested first so that the int32_t sum cannot overflow.
    return block.capacity <= INT32_MAX - BLOCK_GROWTH - 1 && resize(block, block.capacity + BLOCK_GROWTH);
}

void block_end(SpikeBlock& block)
{
    block.values[block.count++] = END_OF_TRAIN;
}
