/*
 * Makes a chosen memory allocation fail while a generator is created or stepped, and checks that
 * the caller still gets a well-formed result: no instance, a null block with count 0, or a shorter
 * list that ends in a terminator. An AllocationFailure acts while it is in scope, so the tests set
 * up the generator first, put the failing step in an inner block and then step again to show that
 * the instance still works. The growth tests at the end use the same object only to count
 * allocations, and pin down the value at which the block grows.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "models/poissgen/state.h"

#include "models/model_table.h"
#include "tests/support/table_models.h"
#include "tests/unit/generators/generator_harness.h"
#include "tests/unit/generators/integer_sources.h"

namespace {

constexpr int FIRST_GROWTH = 1;  // the allocation after the block's first one

class AllocationFailureTest : public ::testing::TestWithParam<ModelEntry> {};

TEST_P(AllocationFailureTest, CreateWithoutMemoryGivesNoInstance)
{
    // The failure has to exist before the generator, since creation itself is what must run out of
    // memory; 0 fails the very first allocation.
    AllocationFailure failure(0);
    Generator generator(GetParam().fill_slots, "seed=1");
    EXPECT_FALSE(generator.created());
}

TEST_P(AllocationFailureTest, StepWithoutABlockHandsOverNullAndCountsZero)
{
    Generator generator(GetParam().fill_slots, "seed=1");
    generator.begin(4, 1000.0);
    StepOutput output;
    {
        // The generator was created and begun above, so the first allocation to fail is the step's
        // own.
        AllocationFailure failure(0);
        output = generator.step({1e6, 1e6, 1e6, 1e6});
    }
    EXPECT_TRUE(output.out_is_null);
    EXPECT_EQ(output.count, 0);
    // With memory back and all rates 0, the frame holds only its terminator, hence a count of 1.
    EXPECT_EQ(generator.step({0.0, 0.0, 0.0, 0.0}).count, 1);
}

INSTANTIATE_TEST_SUITE_P(BothGenerators, AllocationFailureTest, ::testing::ValuesIn(table_models(ModelInput::rate_samples)), ModelName());

// Spikes in every sample: a rate far above any threshold, and a sample
// period longer than the refractory generator's dead time.
const std::vector<double> SPIKING_FRAME(600, 1e15);

TEST(RefGenBlockFailure, FailedGrowthAfterASpikeEndsTheListThere)
{
    Generator generator(mdx::refgen::fill_slots, "seed=1");
    double repetition = 2.0;
    ASSERT_EQ(generator.property("Repetition", &repetition, PROP_SET), PROP_OK);
    generator.begin(600, 1000.0);
    StepOutput output;
    {
        AllocationFailure failure(FIRST_GROWTH);
        output = generator.step(SPIKING_FRAME);
    }
    // The 400th spike fills the block and asks for growth. When that fails, the one place kept in
    // reserve takes the terminator, giving 401 values, and the second repetition is never begun.
    ASSERT_EQ(output.count, 401);
    EXPECT_EQ(output.values.back(), END_OF_TRAIN);
    const auto trains = split_trains(output.values);
    ASSERT_EQ(trains.size(), 1u);
    EXPECT_EQ(trains[0].size(), 400u);

    // The instance goes on with the next frame.
    EXPECT_EQ(generator.step(SPIKING_FRAME).count, 1202);
}

TEST(RefGenBlockFailure, FailedGrowthAfterATerminatorEndsTheListThere)
{
    Generator generator(mdx::refgen::fill_slots, "seed=1");
    double repetition = 500.0;
    ASSERT_EQ(generator.property("Repetition", &repetition, PROP_SET), PROP_OK);
    // With no samples each of the 500 trains is a lone terminator, so the value that triggers the
    // growth is itself a terminator.
    generator.begin(0, 1000.0);
    AllocationFailure failure(FIRST_GROWTH);
    const StepOutput output = generator.step(nullptr);
    // The list already ends properly at its 400th value, so no further terminator is added: 400
    // values, not 401.
    EXPECT_EQ(output.values, std::vector<double>(400, END_OF_TRAIN));
}

TEST(PoissGenBlockFailure, FailedGrowthEndsTheListAfterTheSpikeThatFilledIt)
{
    Generator generator(mdx::poissgen::fill_slots, "seed=1");
    generator.begin(3, 1000.0);
    StepOutput output;
    {
        AllocationFailure failure(FIRST_GROWTH);
        // About 2000 spikes due in the first sample.
        output = generator.step({2e6, 1e6, 1e6});
    }
    ASSERT_EQ(output.count, 401);
    EXPECT_EQ(output.values.back(), END_OF_TRAIN);
    // Index 400 is the terminator and is left out. The 400 spikes must be in order and stay within
    // the first sample, which lasts 1 ms.
    for (int k = 1; k < 400; ++k) {
        EXPECT_GE(output.values[k], output.values[k - 1]);
        EXPECT_LT(output.values[k], 1e-3);
    }
    // The threshold left is a fresh draw, so the next frame starts soundly.
    const StepOutput next = generator.step({0.0, 0.0, 0.0});
    EXPECT_EQ(next.values, std::vector<double>{END_OF_TRAIN});
}

// A block has room for a multiple of 400 values and one more, so a terminator fits even when
// growth fails.
constexpr std::size_t FIRST_BLOCK_BYTES = 401 * sizeof(double);
constexpr std::size_t GROWN_BLOCK_BYTES = 801 * sizeof(double);

void expect_block_size(const StepOutput& output, int allocations)
{
    // The sizes are checked as bounds, not as equalities: one allocation must hold 401 values but
    // fewer than 801, two must hold at least 801.
    if (allocations == 1) {
        EXPECT_LT(output.block_bytes, GROWN_BLOCK_BYTES);
        EXPECT_GE(output.block_bytes, FIRST_BLOCK_BYTES);
    } else {
        EXPECT_GE(output.block_bytes, GROWN_BLOCK_BYTES);
    }
}

struct RefGenGrowthCase {
    double repetition;
    int32_t frame_size;
    int32_t count;
    int allocations;
};

// The refractory generator grows after every value, terminators included.
TEST(BlockGrowth, RefGenGrowsAtThe400thValueWhateverItIs)
{
    // The count is repetition * (frame_size + 1), as every sample spikes: 2 trains of 199 samples
    // give 2 * 200 = 400. Reaching 400 costs a second allocation even though no value follows.
    const RefGenGrowthCase cases[] = {
        {399, 0, 399, 1}, {400, 0, 400, 2}, {1, 398, 399, 1}, {1, 399, 400, 2}, {2, 199, 400, 2},
    };
    for (const RefGenGrowthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.repetition) + " trains of " + std::to_string(c.frame_size));
        Generator generator(mdx::refgen::fill_slots, "seed=1");
        double repetition = c.repetition;
        ASSERT_EQ(generator.property("Repetition", &repetition, PROP_SET), PROP_OK);
        generator.begin(c.frame_size, 1000.0);
        // The argument -1 lets every allocation succeed and only counts them. It is set up after
        // begin so that the step's allocations alone are counted.
        AllocationFailure counting(-1);
        const StepOutput output = generator.step(SPIKING_FRAME);
        EXPECT_EQ(output.count, c.count);
        EXPECT_EQ(counting.allocations(), c.allocations);
        expect_block_size(output, c.allocations);
    }
}

// The Poisson generator writes its final terminator without growing.
TEST(BlockGrowth, PoissGenGrowsAtThe400thSpike)
{
    struct Case {
        int32_t spikes;
        int32_t count;
        int allocations;
    };
    // Here 399 spikes and a terminator make 400 values in one allocation, where the refractory
    // generator would already have grown.
    for (const Case c : {Case{399, 400, 1}, Case{400, 401, 2}}) {
        SCOPED_TRACE(c.spikes);
        // Every threshold T and every rate T: the first sample uses the
        // threshold up exactly, every later one spikes once at its start.
        Generator generator(mdx::poissgen::fill_slots);
        ScriptedIntegers integers({}, 16384);
        // The scripted source is put in place before begin, so that no threshold drawn from there
        // on is random.
        integers.feed(generator.state<mdx::poissgen::PoissonGenState>().random);
        // One sample more than the spikes wanted is needed because the first gives none: 399
        // spikes take 400 samples.
        generator.begin(c.spikes + 1, 1000.0);
        const std::vector<double> rates(c.spikes + 1, threshold_for(16384, 1e-3));
        AllocationFailure counting(-1);
        const StepOutput output = generator.step(rates);
        EXPECT_EQ(output.count, c.count);
        EXPECT_EQ(counting.allocations(), c.allocations);
        expect_block_size(output, c.allocations);
    }
}

}  // namespace
