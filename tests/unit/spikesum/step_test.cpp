// What one frame step gives: firing, dead time, decay, the order in which
// the trains are merged, and where a train ends.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/module_descriptor.h"
#include "shot_noise_neuron.h"

namespace {
const double Inf = std::numeric_limits<double>::infinity();
using Train = std::vector<double>;

class StepTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(neuron.created()); }

    // Frames of 0.01 s, longer than the default dead time.
    void begin() { neuron.begin(100, 10000.0); }

    ShotNoiseNeuron neuron;
};

TEST_F(StepTest, AFrameOfEmptyTrainsGivesALoneTerminator)
{
    neuron.configure({1.0, 1e-3, 1.0, 1e-3, 1.0, 1e-3}, 1.0, 0.0);
    begin();

    const StepOutput output = neuron.step({-1.0, -1.0, -1.0});

    EXPECT_EQ(output.count, 1);
    EXPECT_EQ(output.values, Train{END_OF_TRAIN});
}

// A time constant of Inf never decays: four quarters sum to the threshold
// exactly, however far apart, across frame borders and an empty frame.
TEST_F(StepTest, AnInfiniteTimeConstantSumsEverySpikeWithoutDecay)
{
    neuron.configure({0.25, Inf}, 1.0, 0.0);
    begin();

    EXPECT_EQ(neuron.step({0.001, -1.0}).values, Train{-1.0});
    EXPECT_EQ(neuron.step({0.0095, -1.0}).values, Train{-1.0});
    EXPECT_EQ(neuron.step({-1.0}).values, Train{-1.0});
    EXPECT_EQ(neuron.step({0.0, 0.005, -1.0}).values, (Train{0.005, -1.0}));
}

// A frame of 1e308 s x 2 samples lasts Inf seconds, so the first spike comes
// an infinite time after the start: Inf / Inf must not make the decay NaN,
// which fires on any spike.
TEST_F(StepTest, AnInfiniteTimeConstantStaysSoundAfterAnEndlessFrame)
{
    neuron.configure({0.5, Inf, 0.25, 1e-3}, 1.0, 0.0);
    neuron.begin(2, 1e-308);

    EXPECT_EQ(neuron.step({0.0, -1.0, 0.0, -1.0}).values, Train{-1.0});
    EXPECT_EQ(neuron.state().total_conductance, 0.75);
}

struct PairCase {
    const char* name;
    double second_spike;
    Train expected;
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

class DefaultPairTest : public StepTest, public ::testing::WithParamInterface<PairCase> {};

// 2e-08 x (1 + exp(-0.5)) is about 3.21e-08, 2e-08 x (1 + exp(-1)) about 2.74e-08.
TEST_P(DefaultPairTest, TwoSpikesOfTheDefaultNeuronFireOnlyWhenCloseEnough)
{
    begin();

    EXPECT_EQ(neuron.step({0.001, GetParam().second_spike, -1.0}).values, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Gaps, DefaultPairTest,
                         ::testing::Values(PairCase{"gap_50us_fires", 0.00105, {0.00105, -1.0}},
                                           PairCase{"gap_100us_stays_silent", 0.0011, {-1.0}}),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; });

struct ThresholdCase {
    const char* name;
    double threshold;
    Train expected;
};

void PrintTo(const ThresholdCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThresholdTest : public StepTest, public ::testing::WithParamInterface<ThresholdCase> {};

// 0.25 + 0.5 is exactly 0.75, and spikes at one time decay by exp(0) = 1.
TEST_P(ThresholdTest, ASumEqualToTheThresholdFires)
{
    neuron.configure({0.25, 1e-3, 0.5, 1e-3}, GetParam().threshold, 0.0);
    begin();

    EXPECT_EQ(neuron.step({0.002, -1.0, 0.002, -1.0}).values, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ThresholdTest,
                         ::testing::Values(ThresholdCase{"equal", 0.75, {0.002, -1.0}},
                                           ThresholdCase{"just_above", std::nextafter(0.75, 1.0), {-1.0}},
                                           ThresholdCase{"just_below", std::nextafter(0.75, 0.0), {0.002, -1.0}}),
                         [](const ::testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

struct DeadTimeCase {
    const char* name;
    double dead_time;
    Train input;
    Train expected;
};

void PrintTo(const DeadTimeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeadTimeTest : public StepTest, public ::testing::WithParamInterface<DeadTimeCase> {};

// Every handled spike fires. Frames last 1 s and all times are exact in
// binary, so the distances to the last output spike are exact too.
TEST_P(DeadTimeTest, ASpikeExactlyTheDeadTimeAfterTheLastOutputIsHandled)
{
    neuron.configure({1.0, 1e-3}, 1.0, GetParam().dead_time);
    neuron.begin(1024, 1024.0);

    EXPECT_EQ(neuron.step(GetParam().input).values, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, DeadTimeTest,
    ::testing::Values(
        DeadTimeCase{"exactly_dead_time_later", 0.25, {0.5, 0.75, -1.0}, {0.5, 0.75, -1.0}},
        DeadTimeCase{"just_inside_dead_time", 0.25, {0.5, std::nextafter(0.75, 0.0), -1.0}, {0.5, -1.0}},
        DeadTimeCase{"ignored_spikes_do_not_extend_it", 0.25, {0.5, 0.625, 0.75, -1.0}, {0.5, 0.75, -1.0}},
        // The last output spike counts as one frame before the first frame.
        DeadTimeCase{"first_frame_measures_from_a_frame_before", 1.25, {0.25, -1.0}, {0.25, -1.0}},
        DeadTimeCase{"first_frame_just_inside", 1.25, {std::nextafter(1.25, 0.0) - 1.0, -1.0}, {-1.0}}),
    [](const ::testing::TestParamInfo<DeadTimeCase>& info) { return info.param.name; });

struct BorderCase {
    const char* name;
    double threshold_above_sum;  // how far the threshold stands above the expected sum, in ulps
    Train expected_second_frame;
};

void PrintTo(const BorderCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameBorderTest : public StepTest, public ::testing::WithParamInterface<BorderCase> {};

// A spike at 0.875 of a 1 s frame and one at 0.0625 of the next are 0.1875 s
// apart; with that time constant the first has decayed by exactly exp(-1).
TEST_P(FrameBorderTest, ConductanceDecaysAcrossTheFrameBorder)
{
    const double magnitude = 0.5;
    const double sum = magnitude * std::exp(-1.0) + magnitude;
    double threshold = sum;
    for (int ulp = 0; ulp < GetParam().threshold_above_sum; ++ulp) {
        threshold = std::nextafter(threshold, 1.0);
    }
    neuron.configure({magnitude, 0.1875}, threshold, 0.0);
    neuron.begin(1024, 1024.0);

    EXPECT_EQ(neuron.step({0.875, -1.0}).values, Train{-1.0});
    EXPECT_EQ(neuron.step({0.0625, -1.0}).values, GetParam().expected_second_frame);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, FrameBorderTest,
                         ::testing::Values(BorderCase{"at_the_sum", 0, {0.0625, -1.0}},
                                           BorderCase{"one_ulp_above", 1, {-1.0}}),
                         [](const ::testing::TestParamInfo<BorderCase>& info) { return info.param.name; });

struct MergeCase {
    const char* name;
    double dead_time;
    std::vector<double> strengths;  // magnitude, time constant per channel
    Train input;
    Train expected;
};

void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MergeOrderTest : public StepTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeOrderTest, SpikesAreHandledInTimeOrderWithTiesBrokenByTheRules)
{
    neuron.configure(GetParam().strengths, 1.0, GetParam().dead_time);
    neuron.begin(1024, 1024.0);

    EXPECT_EQ(neuron.step(GetParam().input).values, GetParam().expected);
}

// Threshold 1. "strong" fires alone; "weak" (0.6, slow) does not, but a weak
// spike shortly after another weak one that survived does: so whether the
// output holds the probe spike at 0.3 tells which of two spikes at 0.2 was
// handled first (the strong one first leaves the weak one's conductance).
const std::vector<double> STRONG = {1.0, 1.0};
const std::vector<double> WEAK = {0.6, 1.0};

std::vector<double> channels(const std::vector<double>& first, const std::vector<double>& second)
{
    std::vector<double> both = first;
    both.insert(both.end(), second.begin(), second.end());
    return both;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeOrderTest,
    ::testing::Values(
        MergeCase{"same_time_both_handled_without_dead_time", 0.0, channels(STRONG, STRONG),
                  {0.5, -1.0, 0.5, -1.0}, {0.5, 0.5, -1.0}},
        MergeCase{"same_time_second_ignored_with_dead_time", 0.125, channels(STRONG, STRONG),
                  {0.5, -1.0, 0.5, -1.0}, {0.5, -1.0}},
        MergeCase{"equal_first_times_higher_channel_first", 0.0, channels(WEAK, STRONG),
                  {0.2, 0.3, -1.0, 0.2, -1.0}, {0.2, 0.3, -1.0}},
        MergeCase{"equal_first_times_higher_channel_first_mirrored", 0.0, channels(STRONG, WEAK),
                  {0.2, -1.0, 0.2, 0.3, -1.0}, {0.2, -1.0}},
        MergeCase{"advanced_train_before_those_waiting", 0.0, channels(STRONG, WEAK),
                  {0.1, 0.2, -1.0, 0.2, 0.3, -1.0}, {0.1, 0.2, 0.3, -1.0}},
        MergeCase{"any_negative_value_ends_a_train", 0.0, channels(channels(STRONG, STRONG), STRONG),
                  {0.5, -0.5, 0.625, -1e-300, 0.75, -Inf}, {0.5, 0.625, 0.75, -1.0}},
        // Taken in time order, the weak spike at 0.25 would make 0.5 fire.
        MergeCase{"one_channel_read_in_its_own_order", 0.0, WEAK, {0.5, 0.25, -1.0}, {0.25, -1.0}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// Channel 0: 0.002 and 0.005; channel 1: empty; channel 2: 0.001. Only
// channel 2's spike handled before channel 0's first makes 0.002 fire.
TEST_F(StepTest, TheWorkedOrderingExampleHandlesChannelTwoBeforeChannelZero)
{
    neuron.configure({0.6, 1.0, 0.9, 1.0, 0.5, 1.0}, 1.0, 0.0);
    begin();
    const Train input = {0.002, 0.005, -1.0, -1.0, 0.001, -1.0};

    EXPECT_EQ(neuron.check(input).expected, 6);
    EXPECT_EQ(neuron.step(input).values, (Train{0.002, -1.0}));
}

TEST_F(StepTest, ConductancesAndTimeReferencesCarryOverFromFrameToFrame)
{
    neuron.configure({0.6, 1.0}, 1.0, 0.0);
    begin();

    EXPECT_EQ(neuron.step({0.005, -1.0}).values, Train{-1.0});
    EXPECT_EQ(neuron.step({0.005, -1.0}).values, (Train{0.005, -1.0}));
    EXPECT_EQ(neuron.step({0.005, -1.0}).values, Train{-1.0});
}
}  // namespace
