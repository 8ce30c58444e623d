/*
 * Checks how a SpikeBlock starts, grows and is terminated, both as a block of 400 and as a short
 * list on a cache line of its own. Values go in through block_append, which grows the block as
 * soon as the count reaches the capacity, and block_end then writes END_OF_TRAIN. The slot for
 * that terminator lies beyond the capacity, so it is there even after a growth that failed.
 */
#include "module/spike_block.h"

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "module/module_descriptor.h"
#include "tests/support/allocation_failure.h"

namespace {
class SpikeBlockTest : public ::testing::Test {
protected:
    // After a failed start the pointer is null, which std::free accepts.
    void TearDown() override { std::free(block.values); }

    // Appends 0, 1, 2, ... up to `count` values in all.
    bool append_up_to(int32_t count)
    {
        // Tells of the last append only, and stays true when there is nothing to append. Each
        // value equals its own index, so lost or moved values show.
        bool grown = true;
        while (block.count < count) {
            grown = block_append(block, block.count);
        }
        return grown;
    }

    SpikeBlock block;
};

TEST_F(SpikeBlockTest, StartsWithCapacity400)
{
    ASSERT_TRUE(block_start(block));

    EXPECT_NE(block.values, nullptr);
    EXPECT_EQ(block.count, 0);
    EXPECT_EQ(block.capacity, 400);
}

TEST_F(SpikeBlockTest, AListOnALineOfItsOwnHoldsSevenThenDoubles)
{
    ASSERT_TRUE(list_start_on_line(block));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.values) % 64, 0u);
    EXPECT_EQ(block.capacity, 7);

    ASSERT_TRUE(append_up_to(7));
    // The seventh append already grows the list. With the terminator's slot, 7 and 15 make 8 and
    // 16 slots.
    EXPECT_EQ(block.capacity, 15);
    for (int32_t k = 0; k < 7; ++k) {
        EXPECT_EQ(block.values[k], k);
    }
}

TEST_F(SpikeBlockTest, AListOnALineFailsWhenItCannotBeAllocated)
{
    AllocationFailure failing(0);

    EXPECT_FALSE(list_start_on_line(block));
    EXPECT_EQ(block.values, nullptr);
}

TEST_F(SpikeBlockTest, StartFailsWhenTheBlockCannotBeAllocated)
{
    AllocationFailure failing(0);

    EXPECT_FALSE(block_start(block));
    EXPECT_EQ(block.values, nullptr);
}

struct GrowthCase {
    int32_t appends;
    int32_t capacity;
    int allocations;  // since the start
};

void PrintTo(const GrowthCase& c, std::ostream* os)
{
    *os << c.appends << " appends";
}

class SpikeBlockGrowthTest : public SpikeBlockTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(SpikeBlockGrowthTest, GrowsBy400WhenTheCountReachesTheCapacity)
{
    ASSERT_TRUE(block_start(block));
    // Made after block_start, so the first allocation is not in the count.
    AllocationFailure counting;

    ASSERT_TRUE(append_up_to(GetParam().appends));
    block_end(block);

    // The terminator counts as a value: 400 appends end with a count of 401.
    EXPECT_EQ(block.count, GetParam().appends + 1);
    EXPECT_EQ(block.capacity, GetParam().capacity);
    EXPECT_EQ(counting.allocations(), GetParam().allocations);
    for (int32_t i = 0; i < GetParam().appends; ++i) {
        ASSERT_EQ(block.values[i], i);
    }
    EXPECT_EQ(block.values[GetParam().appends], END_OF_TRAIN);
}

INSTANTIATE_TEST_SUITE_P(Counts, SpikeBlockGrowthTest,
                         ::testing::Values(GrowthCase{0, 400, 0}, GrowthCase{399, 400, 0},
                                           GrowthCase{400, 800, 1}, GrowthCase{799, 800, 1},
                                           GrowthCase{800, 1200, 2}),
                         [](const ::testing::TestParamInfo<GrowthCase>& info) {
                             return "appends_" + std::to_string(info.param.appends);
                         });

TEST_F(SpikeBlockTest, FailedGrowthLeavesExactlyTheTerminatorsSlot)
{
    ASSERT_TRUE(block_start(block));
    ASSERT_TRUE(append_up_to(399));
    {
        AllocationFailure failing(0);
        // The value is stored before the growth fails, so false does not mean that it was lost:
        // the count still goes from 399 to 400.
        EXPECT_FALSE(block_append(block, 399));
    }

    EXPECT_EQ(block.count, 400);
    EXPECT_EQ(block.capacity, 400);
    block_end(block);
    EXPECT_EQ(block.values[399], 399);
    EXPECT_EQ(block.values[400], END_OF_TRAIN);
}
}  // namespace
