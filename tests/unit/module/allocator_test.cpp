/*
 * Checks that core_calloc_lines hands out zeroed memory, starting on a cache line for small
 * requests, and gives null when the core allocation underneath it fails. The blocks go back
 * through std::free.
 */
#include "module/allocator.h"

#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/allocation_failure.h"

namespace {

constexpr std::uintptr_t CACHE_LINE = 64;

bool all_zero(const unsigned char* bytes, std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k) {
        if (bytes[k] != 0) {
            return false;
        }
    }
    return true;
}

TEST(CoreCallocLines, SmallBlocksStartOnALineAndAreZeroUpToTheirLastWholeLine)
{
    struct Case {
        std::size_t count;
        std::size_t size;
    };
    for (const Case c : {Case{1, 1}, Case{1, 8}, Case{3, 8}, Case{20, 24}, Case{64, 64}, Case{4096, 1}}) {
        auto* block = static_cast<unsigned char*>(core_calloc_lines(c.count, c.size));
        ASSERT_NE(block, nullptr) << c.count << " x " << c.size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % CACHE_LINE, 0u) << c.count << " x " << c.size;
        // Rounds up to whole lines: 20 x 24 = 480 bytes gives (480 + 63) / 64 = 8 lines, so 512
        // bytes must be zero, 32 more than were asked for.
        const std::size_t lines = (c.count * c.size + CACHE_LINE - 1) / CACHE_LINE;
        EXPECT_TRUE(all_zero(block, lines * CACHE_LINE)) << c.count << " x " << c.size;
        std::free(block);
    }
}

TEST(CoreCallocLines, LargeBlocksAreZero)
{
    auto* block = static_cast<unsigned char*>(core_calloc_lines(1000, 40));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(all_zero(block, 40000));
    std::free(block);
}

TEST(CoreCallocLines, FailsWhenTheCoreSaysSoWhateverItsSize)
{
    for (const std::size_t count : {std::size_t{1}, std::size_t{100000}}) {
        AllocationFailure failing(0);
        EXPECT_EQ(core_calloc_lines(count, 8), nullptr) << count;
        // A count of 1 shows that the failed request was not tried again by another route.
        EXPECT_EQ(failing.allocations(), 1) << count;
    }
}

}  // namespace
