// The output block of a step: its growth by 400 doubles and what a step
// gives when the block cannot grow.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/module_descriptor.h"
#include "shot_noise_neuron.h"

namespace {
// One channel on which every spike fires: `count` spikes 10 us apart.
std::vector<double> firing_spikes(int count)
{
    std::vector<double> input;
    for (int i = 0; i < count; ++i) {
        input.push_back(i * 1e-5);
    }
    // The terminator is added even for a count of 0, so an input without spikes is still one whole
    // train.
    input.push_back(-1.0);
    return input;
}

class BlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(neuron.created());
        // Magnitude and threshold are both 1, so one spike reaches the threshold from zero
        // conductance, and a dead time of 0 lets the next one fire 10 us later.
        neuron.configure({1.0, 1e-4}, 1.0, 0.0);
        neuron.begin(10000, 10000.0);
    }

    ShotNoiseNeuron neuron;
};

struct GrowthCase {
    int spikes;
    int allocations;  // the block and each growth
    std::size_t doubles;
};

void PrintTo(const GrowthCase& c, std::ostream* os)
{
    *os << c.spikes << " spikes";
}

class BlockGrowthTest : public BlockTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(BlockGrowthTest, GrowsBy400DoublesWhenTheSpikesReachTheCapacity)
{
    const std::vector<double> input = firing_spikes(GetParam().spikes);
    AllocationFailure counting(-1);

    const StepOutput output = neuron.step(input);

    EXPECT_EQ(counting.allocations(), GetParam().allocations);
    // An allocator may round a request up, so the size is only bracketed: for 399 spikes at least
    // 401 * 8 = 3208 bytes and less than 801 * 8 = 6408, with 8-byte doubles.
    EXPECT_GE(output.block_bytes, GetParam().doubles * sizeof(double));
    EXPECT_LT(output.block_bytes, (GetParam().doubles + 400) * sizeof(double));
    EXPECT_EQ(output.count, GetParam().spikes + 1);
    EXPECT_EQ(output.values, input);
}

// The first block has room for 400 spikes and a terminator. It grows once the 400th spike is
// stored, without waiting for a 401st, so 399 spikes take one allocation and 400 take two.
INSTANTIATE_TEST_SUITE_P(Counts, BlockGrowthTest,
                         ::testing::Values(GrowthCase{0, 1, 401}, GrowthCase{399, 1, 401}, GrowthCase{400, 2, 801},
                                           GrowthCase{799, 2, 801}, GrowthCase{800, 3, 1201}),
                         [](const ::testing::TestParamInfo<GrowthCase>& info) {
                             return std::to_string(info.param.spikes) + "_spikes";
                         });

TEST_F(BlockTest, ABlockThatCannotGrowEndsTheListInItsSpareSlot)
{
    const std::vector<double> input = firing_spikes(450);
    StepOutput output;
    {
        // Allocation 0, the block itself, is served; allocation 1, its first growth, fails, so the
        // last 50 spikes are lost.
        AllocationFailure failing(1);
        output = neuron.step(input);
    }

    ASSERT_EQ(output.count, 401);
    EXPECT_EQ(std::vector<double>(output.values.begin(), output.values.begin() + 400),
              std::vector<double>(input.begin(), input.begin() + 400));
    EXPECT_EQ(output.values[400], END_OF_TRAIN);
    EXPECT_EQ(neuron.step({0.05, -1.0}).values, (std::vector<double>{0.05, -1.0}));
}
}  // namespace
