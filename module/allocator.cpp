/*
 * Puts a replaceable failure test in front of the C allocator, so that a simulated failure returns
 * null just as a real one does.
 */
#include "module/allocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
AllocationFailer current_failer = nullptr;

constexpr std::size_t CACHE_LINE = 64;
constexpr std::size_t SMALL_BLOCK = 4096;

bool should_fail()
{
    return current_failer != nullptr && current_failer();
}
}  // namespace

void* core_calloc(std::size_t count, std::size_t size)
{
    return should_fail() ? nullptr : std::calloc(count, size);
}

void* core_realloc(void* block, std::size_t size)
{
    return should_fail() ? nullptr : std::realloc(block, size);
}

void* core_calloc_lines(std::size_t count, std::size_t size)
{
    // Dividing cannot overflow as count * size could: with size 24, a count of 170 stays here and
    // 171 goes to core_calloc, which asks the failer itself.
    if (size == 0 || count > SMALL_BLOCK / size) {
        return core_calloc(count, size);
    }
    if (should_fail()) {
        return nullptr;
    }
    // Rounds up to whole lines, 72 bytes to 128; a count of 0 still gets one line.
    const std::size_t bytes = std::max<std::size_t>(1, (count * size + CACHE_LINE - 1) / CACHE_LINE) * CACHE_LINE;
    void* block = std::aligned_alloc(CACHE_LINE, bytes);
    if (block != nullptr) {
        std::memset(block, 0, bytes);
    }
    return block;
}

void set_allocation_failer(AllocationFailer failer)
{
    current_failer = failer;
}
