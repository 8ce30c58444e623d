/*
 * Drives the Poisson generator with chosen integers, so that every threshold and spike time can be
 * worked out in the test. Each sample's rate is taken off threshold_left; where the threshold is
 * used up a spike falls and the next integer gives a new one. The fixture installs the integers
 * and begins a run, then a test steps one or more frames and compares the spike list, closed by
 * END_OF_TRAIN, and what is left of the threshold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/model_table.h"
#include "models/poissgen/state.h"
#include "tests/unit/generators/generator_harness.h"
#include "tests/unit/generators/integer_sources.h"

namespace {

// The reciprocal of SAMPLE_RATE: the two must change together, since expected thresholds and spike
// times are built from PERIOD.
constexpr double PERIOD = 1e-3;
constexpr double SAMPLE_RATE = 1000.0;

class PoissGenTest : public ::testing::Test {
protected:
    mdx::poissgen::PoissonGenState& state() { return generator.state<mdx::poissgen::PoissonGenState>(); }

    void begin(int32_t frame_size, std::vector<int32_t> values)
    {
        // Assigning a new source also sets its draw count back to zero. Once the given values run
        // out, each further draw gives 16384.
        integers = ScriptedIntegers(std::move(values));
        // The feed has to be in place before begin, which already draws the first threshold.
        integers.feed(state().random);
        ASSERT_EQ(generator.begin(frame_size, SAMPLE_RATE), 0);
    }

    Generator generator{mdx::poissgen::fill_slots};
    ScriptedIntegers integers{{}};
};

TEST_F(PoissGenTest, HasNoPropertiesAndFillsFiveSlots)
{
    const ModuleDescriptor& descriptor = generator.descriptor();
    EXPECT_EQ(descriptor.property, nullptr);
    EXPECT_NE(descriptor.create, nullptr);
    EXPECT_NE(descriptor.destroy, nullptr);
    EXPECT_NE(descriptor.begin, nullptr);
    EXPECT_NE(descriptor.step, nullptr);
    EXPECT_NE(descriptor.finish, nullptr);
    EXPECT_EQ(descriptor.finish(descriptor.instance), 0);
}

TEST_F(PoissGenTest, BeginDrawsOneThreshold)
{
    begin(8, {777});
    EXPECT_EQ(integers.draws(), 1u);
    EXPECT_EQ(state().frame_size, 8);
    EXPECT_EQ(state().sample_period, PERIOD);
    EXPECT_EQ(state().threshold_left, threshold_for(777, PERIOD));
}

TEST_F(PoissGenTest, EmptyFramesGiveALoneTerminator)
{
    for (const int32_t frame_size : {10, 0}) {
        SCOPED_TRACE(frame_size);
        // Begins again on the same generator, so the second pass also shows that a run can be
        // restarted, here with a frame of no samples.
        begin(frame_size, {777});
        const double threshold = state().threshold_left;
        const StepOutput output = generator.step(std::vector<double>(frame_size, 0.0).data());
        EXPECT_TRUE(output.block_handed_over);
        EXPECT_EQ(output.values, std::vector<double>{END_OF_TRAIN});
        EXPECT_EQ(state().threshold_left, threshold);
    }
}

TEST_F(PoissGenTest, StepBeforeBeginReadsNothing)
{
    // With no begin there is no frame to read, so the null rates must not be touched and the list
    // is just its terminator.
    EXPECT_EQ(generator.step(nullptr).values, std::vector<double>{END_OF_TRAIN});
}

TEST_F(PoissGenTest, RateEqualToThresholdSpikesAtTheStartOfTheNextSample)
{
    // The no-spike test is strict, so an equal rate uses the threshold up
    // exactly; what the next sample does depends on the sign of its rate.
    struct Case {
        double next_rate;
        std::vector<double> spikes;
        double threshold_after;
    };
    const double drawn = threshold_for(2000, PERIOD);
    // In each case the first sample leaves a threshold of exactly 0 and no spike. A next rate of 0
    // or 3 then spikes at once, at 1 * PERIOD, and is taken off the new threshold drawn from 2000.
    // A rate of -2 lifts the threshold from 0 to 2 instead, so nothing spikes and nothing is
    // drawn.
    const Case cases[] = {
        {0.0, {PERIOD, END_OF_TRAIN}, drawn},
        {3.0, {PERIOD, END_OF_TRAIN}, drawn - 3.0},
        {-2.0, {END_OF_TRAIN}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next_rate);
        begin(2, {100, 2000});
        const double threshold = threshold_for(100, PERIOD);
        const StepOutput output = generator.step({threshold, c.next_rate});
        EXPECT_EQ(output.values, c.spikes);
        EXPECT_EQ(state().threshold_left, c.threshold_after);
    }
}

TEST_F(PoissGenTest, RateJustBelowTheThresholdGivesNoSpike)
{
    begin(1, {100});
    const double threshold = state().threshold_left;
    // The largest double below the threshold, so the smallest shortfall there can be must still
    // count as no spike.
    const double rate = std::nextafter(threshold, 0.0);
    EXPECT_EQ(generator.step({rate}).values, std::vector<double>{END_OF_TRAIN});
    EXPECT_EQ(state().threshold_left, threshold - rate);
}

TEST_F(PoissGenTest, NegativeRateRaisesTheThreshold)
{
    begin(2, {100});
    const double threshold = state().threshold_left;
    EXPECT_EQ(generator.step({-5.0, -0.5}).count, 1);
    // The brackets follow the order of the samples, because the comparison is exact and each
    // addition rounds.
    EXPECT_EQ(state().threshold_left, (threshold + 5.0) + 0.5);
}

TEST_F(PoissGenTest, ManySpikesOfOneSampleComeInTimeOrder)
{
    const std::vector<int32_t> integers_drawn = {9000, 30000, 50, 16384, 32000, 1000, 20000, 5, 12000};
    begin(3, integers_drawn);
    std::vector<double> thresholds;
    for (const int32_t r : integers_drawn) {
        thresholds.push_back(threshold_for(r, PERIOD));
    }
    // The threshold sums reached inside the middle sample.
    const double rate = thresholds[0] + thresholds[1] + thresholds[2] + thresholds[3] + 0.5 * thresholds[4];

    const StepOutput output = generator.step({0.0, rate, 0.0});

    // Four spikes and the terminator.
    ASSERT_EQ(output.count, 5);
    double reached = 0.0;
    for (int k = 0; k < 4; ++k) {
        reached += thresholds[k];
        // A spike lies as far into the sample as the share of the rate used up so far. The sample
        // is the second, hence the leading PERIOD. A tolerance is needed because the sums here may
        // round differently from the model's.
        EXPECT_NEAR(output.values[k], PERIOD + PERIOD * reached / rate, 1e-15) << "spike " << k;
        if (k > 0) {
            EXPECT_GE(output.values[k], output.values[k - 1]);
        }
    }
    EXPECT_NEAR(state().threshold_left, 0.5 * thresholds[4], 1e-9 * rate);
}

TEST_F(PoissGenTest, NewThresholdEqualToTheRemainingDriveUsesItUpExactly)
{
    // Threshold T and rate 2T: the spike halves the drive to exactly T, and
    // the next draw is T again.
    begin(2, {100, 100, 2000});
    const double threshold = threshold_for(100, PERIOD);

    const StepOutput output = generator.step({2.0 * threshold, 0.0});

    EXPECT_EQ(output.values, (std::vector<double>{0.5 * PERIOD, PERIOD, END_OF_TRAIN}));
    EXPECT_EQ(state().threshold_left, threshold_for(2000, PERIOD));
}

TEST_F(PoissGenTest, FrameOffsetRestartsEveryStep)
{
    // The integer 0 gives the largest threshold, so one spike only.
    begin(2, {100, 0});
    const double threshold = state().threshold_left;
    // A silent first frame gives only the terminator and leaves the threshold whole for the
    // second.
    EXPECT_EQ(generator.step({0.0, 0.0}).count, 1);
    const StepOutput output = generator.step({0.0, 4.0 * threshold});
    ASSERT_EQ(output.count, 2);
    // A rate of 4T reaches T a quarter into the second sample, at 1.25 ms. Were time counted on
    // from the first frame of two samples, it would be 3.25 ms.
    EXPECT_DOUBLE_EQ(output.values[0], PERIOD + 0.25 * PERIOD);
}

}  // namespace
