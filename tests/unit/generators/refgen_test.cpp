/*
 * Checks how the refgen generator turns frames of rates into spike times, using scripted random
 * integers so that thresholds and times can be predicted exactly. Begin draws one integer for the
 * time since the last spike and one for the threshold; each live sample then takes its drive off
 * the threshold, and a spike draws the next threshold. Samples within the dead time after a spike
 * leave the threshold and recovery terms alone. The state carries on through trains and frames
 * until the next begin, and the tests read and sometimes overwrite it between steps. A step's
 * output is one list in which END_OF_TRAIN closes each train.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "models/common/frame_check.h"
#include "models/model_table.h"
#include "models/refgen/state.h"
#include "tests/unit/generators/generator_harness.h"
#include "tests/unit/generators/integer_sources.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

class RefGenTest : public ::testing::Test {
protected:
    mdx::refgen::RefGenState& state() { return generator.state<mdx::refgen::RefGenState>(); }

    // Every later draw takes the next of `values`.
    void feed(std::vector<int32_t> values)
    {
        // Replaces the whole script, so a loop can feed each case afresh. The first value goes to
        // the spike age, the second to the first threshold, and each spike takes one more.
        integers = ScriptedIntegers(std::move(values));
        integers.feed(state().random);
    }

    void set(const char* name, double value)
    {
        // ASSERT_EQ returns only from this helper, so after a refused value the calling test still
        // runs on.
        ASSERT_EQ(generator.property(name, &value, PROP_SET), PROP_OK) << name;
    }

    // With spont 0 the run starts fully recovered, so a drive is the rate itself.
    void begin_recovered(int32_t frame_size, double sample_rate, std::vector<int32_t> values)
    {
        set("spont", 0.0);
        // Must come before begin, which draws the first two values. The first has no effect on the
        // result here, because a positive threshold divided by a spont of 0 is infinite.
        feed(std::move(values));
        generator.begin(frame_size, sample_rate);
        ASSERT_EQ(state().fast_term, 0.0);
        ASSERT_EQ(state().slow_term, 0.0);
    }

    Generator generator{mdx::refgen::fill_slots};
    ScriptedIntegers integers{{}};
};

// The expected number of trains is the repetition, or 0 when that is negative.
struct EmptyFrameCase {
    double repetition;
    int32_t frame_size;
    int32_t trains;
};

class RefGenEmptyFrames : public RefGenTest, public ::testing::WithParamInterface<EmptyFrameCase> {};

TEST_P(RefGenEmptyFrames, GiveOneTerminatorPerTrainAndKeepTheThreshold)
{
    const EmptyFrameCase c = GetParam();
    set("Repetition", c.repetition);
    feed({1000, 2000});
    generator.begin(c.frame_size, 10000.0);
    const double threshold = state().threshold_left;
    const std::vector<double> zeros(c.frame_size, 0.0);

    const StepOutput output = generator.step(zeros.data());

    // A block is handed over even when there are no trains and so nothing to put in it.
    EXPECT_TRUE(output.block_handed_over);
    EXPECT_EQ(output.count, c.trains);
    EXPECT_EQ(output.values, std::vector<double>(c.trains, END_OF_TRAIN));
    // Zero rates take nothing off the threshold, and without a spike no third integer is drawn.
    EXPECT_EQ(state().threshold_left, threshold);
    EXPECT_EQ(integers.draws(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, RefGenEmptyFrames,
                         ::testing::Values(EmptyFrameCase{1, 10, 1}, EmptyFrameCase{3, 10, 3},
                                           EmptyFrameCase{0, 10, 0}, EmptyFrameCase{-4, 10, 0},
                                           EmptyFrameCase{2, 0, 2}));

TEST_F(RefGenTest, StepBeforeBeginReadsNothing)
{
    set("Repetition", 2);
    // The frame size is 0 until begin, so the null input is never read, yet each of the two trains
    // still gets its terminator.
    const StepOutput output = generator.step(nullptr);
    EXPECT_EQ(output.values, (std::vector<double>{END_OF_TRAIN, END_OF_TRAIN}));
}

TEST_F(RefGenTest, SampleStartingExactlyAtTheDeadTimeIsDead)
{
    struct Case {
        double time_since_spike;
        bool dead;
    };
    const double dead_time = state().dead_time;
    for (const Case c : {Case{dead_time, true}, Case{std::nextafter(dead_time, INF), false}}) {
        SCOPED_TRACE(c.dead ? "at the dead time" : "just past it");
        begin_recovered(1, 10000.0, {1000, 2000});
        // Overwritten after begin, which computes both fields itself. The 0.25 differs from the
        // recovered 0 and from the amplitude 0.5, so a decay or a reset would show.
        state().time_since_spike = c.time_since_spike;
        state().fast_term = 0.25;
        const double threshold = state().threshold_left;

        // The rate is large enough to spike at once if the sample is live, so a missing spike can
        // only come from the dead time.
        const StepOutput output = generator.step({1e9});

        if (c.dead) {
            EXPECT_EQ(output.values, std::vector<double>{END_OF_TRAIN});
            EXPECT_EQ(state().fast_term, 0.25);
            EXPECT_EQ(state().threshold_left, threshold);
            // A dead sample still ages the last spike by one period; otherwise the dead time would
            // never end.
            EXPECT_EQ(state().time_since_spike, c.time_since_spike + 1e-4);
        } else {
            EXPECT_EQ(output.count, 2);
            EXPECT_EQ(state().fast_term, state().fast_amplitude);
        }
    }
}

TEST_F(RefGenTest, DriveEqualToThresholdSpikesAtTheStartOfTheNextLiveSample)
{
    // Whatever that next sample's drive, even none or a negative one.
    for (const double next_rate : {0.0, -3.0, 7.0, 1e9}) {
        SCOPED_TRACE(next_rate);
        // In order: spike age, the threshold to be met, and the threshold drawn after the spike.
        begin_recovered(1, 1000.0, {16384, 100, 2000});
        const double threshold = threshold_for(100, 1e-3);
        ASSERT_EQ(state().threshold_left, threshold);

        EXPECT_EQ(generator.step({threshold}).values, std::vector<double>{END_OF_TRAIN});
        // Reaching the threshold exactly uses it up without a spike: the drive must exceed what is
        // left for one to fall within the same sample.
        EXPECT_EQ(state().threshold_left, 0.0);

        EXPECT_EQ(generator.step({next_rate}).values, (std::vector<double>{0.0, END_OF_TRAIN}));
        EXPECT_EQ(state().threshold_left, threshold_for(2000, 1e-3));
        EXPECT_EQ(state().time_since_spike, 1e-3);
    }
}

TEST_F(RefGenTest, SpikeIsInterpolatedWithinItsSample)
{
    constexpr double PERIOD = 1e-4;
    begin_recovered(3, 10000.0, {16384, 500});
    const double threshold = threshold_for(500, PERIOD);
    // Four times the threshold puts the spike a quarter of the way into the third sample: 0.2 ms +
    // 0.1 ms / 4 = 0.225 ms.
    const double rate = 4.0 * threshold;

    const StepOutput output = generator.step({0.0, 0.0, rate});

    ASSERT_EQ(output.count, 2);
    EXPECT_DOUBLE_EQ(output.values[0], (PERIOD + PERIOD) + PERIOD * (threshold / rate));
}

TEST_F(RefGenTest, AtMostOneSpikePerSampleHoweverLargeTheRate)
{
    // A sample period longer than the dead time leaves every sample live.
    constexpr double PERIOD = 1e-3;
    begin_recovered(5, 1000.0, {16384, 500});
    const StepOutput output = generator.step(std::vector<double>(5, 1e15));

    const auto trains = split_trains(output.values);
    ASSERT_EQ(trains.size(), 1u);
    ASSERT_EQ(trains[0].size(), 5u);
    for (int sample = 0; sample < 5; ++sample) {
        // The lower bound gives way by a relative 1e-12, because summing the sample periods may
        // round slightly below the exact start of the sample.
        EXPECT_GE(trains[0][sample], sample * PERIOD * (1 - 1e-12));
        EXPECT_LT(trains[0][sample], (sample + 1) * PERIOD);
    }
}

TEST_F(RefGenTest, NegativeDriveRaisesTheThreshold)
{
    begin_recovered(1, 1000.0, {16384, 500});
    const double threshold = state().threshold_left;
    EXPECT_EQ(generator.step({-3.0}).count, 1);
    EXPECT_EQ(state().threshold_left, threshold + 3.0);
}

TEST_F(RefGenTest, DeadSamplesHoldTheStateAndTheFirstLiveOneDecaysOnce)
{
    // One sample per frame, so the state can be read after every sample.
    begin_recovered(1, 100000.0, {16384, 500, 700});
    // This spike sets both recovery terms to their amplitudes and draws 700 for the next
    // threshold. The same huge rate in the following steps would spike again if those samples were
    // live.
    ASSERT_EQ(generator.step({1e15}).count, 2);
    const double amplitude_fast = state().fast_amplitude;
    const double amplitude_slow = state().slow_amplitude;
    const double threshold = threshold_for(700, 1e-5);
    ASSERT_EQ(state().threshold_left, threshold);

    int dead_samples = 0;
    while (state().dead_time >= state().time_since_spike) {
        // Keeps the loop from running forever if the time since the spike stops advancing.
        ASSERT_LT(dead_samples, 100);
        ASSERT_EQ(generator.step({1e15}).count, 1);
        EXPECT_EQ(state().fast_term, amplitude_fast);
        EXPECT_EQ(state().slow_term, amplitude_slow);
        EXPECT_EQ(state().threshold_left, threshold);
        ++dead_samples;
    }
    // 0.75 ms at 10 us per sample, give or take the rounding of the sums.
    EXPECT_GE(dead_samples, 74);
    EXPECT_LE(dead_samples, 75);

    EXPECT_EQ(generator.step({0.0}).count, 1);
    // The terms decay by one period's factor, not by one for each dead sample passed, so recovery
    // counts from the end of the dead time.
    EXPECT_EQ(state().fast_term, amplitude_fast * state().fast_decay);
    EXPECT_EQ(state().slow_term, amplitude_slow * state().slow_decay);
}

TEST_F(RefGenTest, BeginDrawsTheSpikeAgeFirstAndTheThresholdSecond)
{
    constexpr double PERIOD = 1.0 / 20000.0;
    feed({300, 9000});
    EXPECT_EQ(generator.begin(64, 20000.0), 64);

    EXPECT_EQ(integers.draws(), 2u);
    EXPECT_EQ(state().frame_size, 64);
    EXPECT_EQ(state().sample_period, PERIOD);
    // The age is a threshold divided by spont, here the default of 50. Swapping the two draws
    // would change both this value and the threshold below.
    EXPECT_EQ(state().time_since_spike, threshold_for(300, PERIOD) / 50.0);
    EXPECT_EQ(state().threshold_left, threshold_for(9000, PERIOD));
    EXPECT_EQ(state().fast_decay, std::exp(-PERIOD / 0.001));
    EXPECT_EQ(state().slow_decay, std::exp(-PERIOD / 0.0125));
}

TEST_F(RefGenTest, BeginInsideTheDeadTimeOnlyForTheLargestFirstInteger)
{
    // At 100 kHz and spont 50 only r = 32767 gives a spike age inside the dead time.
    struct Case {
        int32_t first_integer;
        bool inside_dead_time;
    };
    // The threshold for 32767 is about 3.05e-11 / 1e-5 = 3.05e-6, which over 50 gives an age of
    // 6.1e-8 s. For 32766 it is about 3.05e-5 / 1e-5 = 3.05, an age of 0.061 s, far beyond the
    // dead time of 0.00075 s.
    for (const Case c : {Case{32767, true}, Case{32766, false}}) {
        SCOPED_TRACE(c.first_integer);
        feed({c.first_integer, 500});
        generator.begin(100, 100000.0);
        if (c.inside_dead_time) {
            EXPECT_NEAR(state().time_since_spike, 6.1e-8, 0.1e-8);
            EXPECT_EQ(state().fast_term, state().fast_amplitude);
            EXPECT_EQ(state().slow_term, state().slow_amplitude);
        } else {
            EXPECT_GE(state().time_since_spike, 0.061);
            // After 0.061 s, some 60 fast time constants, the fast term is tiny but has not
            // reached 0.
            EXPECT_GT(state().fast_term, 0.0);
            EXPECT_LT(state().slow_term, state().slow_amplitude);
        }
    }
}

TEST_F(RefGenTest, SpontZeroStartsFullyRecovered)
{
    set("spont", 0.0);
    feed({16384, 500});
    generator.begin(10, 10000.0);
    EXPECT_EQ(state().time_since_spike, INF);
    EXPECT_EQ(state().fast_term, 0.0);
    EXPECT_EQ(state().slow_term, 0.0);
}

TEST_F(RefGenTest, BeginAgainRestartsTheRunAndKeepsTheProperties)
{
    set("spont", 20.0);
    set("Repetition", 2.0);
    // The first begin takes 100 and 200, and the spike in each of the two trains takes 300 and
    // 400, so the script is used up before the second begin.
    feed({100, 200, 300, 400});
    generator.begin(4, 1000.0);
    ASSERT_EQ(generator.step({1e6, 0.0, 0.0, 0.0}).count, 4);

    generator.begin(2, 2000.0);

    // The second begin makes draws five and six. Past the end of the script a draw gives 16384,
    // which the expected spike age below relies on.
    EXPECT_EQ(integers.draws(), 6u);
    EXPECT_EQ(state().frame_size, 2);
    EXPECT_EQ(state().time_since_spike, threshold_for(16384, 1.0 / 2000.0) / 20.0);
    // Two terminators show that Repetition is still 2, just as the age above shows that spont is
    // still 20.
    EXPECT_EQ(generator.step({0.0, 0.0}).count, 2);
}

TEST_F(RefGenTest, TrainsOfOneStepRunOnFromEachOther)
{
    // The second train starts where the first left the state, not afresh.
    set("Repetition", 2.0);
    begin_recovered(1, 1000.0, {16384, 100, 200});
    const double threshold = state().threshold_left;
    const StepOutput output = generator.step({0.75 * threshold});

    // The first train uses up three quarters of the threshold without a spike. The quarter left is
    // a third of the second train's drive, so its spike comes a third of the way into the 1 ms
    // sample, with time counted from the start of that train.
    const double left = threshold - 0.75 * threshold;
    ASSERT_EQ(output.count, 3);
    EXPECT_EQ(output.values[0], END_OF_TRAIN);
    EXPECT_DOUBLE_EQ(output.values[1], 1e-3 * (left / (0.75 * threshold)));
    EXPECT_EQ(output.values[2], END_OF_TRAIN);
}

TEST_F(RefGenTest, BeginLeavesNoStateThatGivesNaN)
{
    // The spike age at begin is the first threshold over spont: +Inf means
    // no spike history (spont 0), as good as a finite age; -Inf would keep
    // every sample dead for ever, and such a begin starts no run.
    struct Case {
        double spont;
        double sample_rate;
        int32_t first_integer;  // 0 gives the largest threshold, 32767 the smallest
        bool starts;
    };
    // The sign and size of spont decide: a threshold of about 2.4e6 over 1e-310 overflows to +Inf
    // and starts, while over -1e-310 it gives -Inf and does not. Dividing by -0.0 would also give
    // -Inf, yet that row must start, so negative zero has to count as zero. The two rows with
    // -1e-300 differ only in the sample rate, which scales the threshold and so pushes the second
    // age past the largest double.
    const Case cases[] = {
        {50.0, 1e5, 0, true},           {50.0, MAX_SAMPLE_RATE, 0, true},     {0.0, MAX_SAMPLE_RATE, 0, true},
        {-0.0, 1e5, 16384, true},       {1e-310, 1e5, 0, true},               {-20.0, 1e5, 0, true},
        {-DBL_MAX, MAX_SAMPLE_RATE, 0, true}, {DBL_MAX, MAX_SAMPLE_RATE, 32767, true},
        {-1e-300, 1e5, 32767, true},    {-1e-310, 1e5, 0, false},             {-1e-300, MAX_SAMPLE_RATE, 32767, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("spont " + std::to_string(c.spont) + " at " + std::to_string(c.sample_rate) + " Hz, r = " +
                     std::to_string(c.first_integer));
        set("spont", c.spont);
        feed({c.first_integer, 0, 0});
        generator.begin(10, c.sample_rate);
        // Passing no values tells the two outcomes apart: a started run finds the input too short,
        // and one that did not start says so instead.
        const InputVerdict verdict = mdx::refgen::input_check(&state(), nullptr, 0);
        if (!c.starts) {
            // The row before left a run with a frame of 10, so a begin that starts nothing must
            // also clear the earlier run. The null step below would otherwise read rates.
            EXPECT_EQ(state().frame_size, 0);
            EXPECT_EQ(state().sample_period, 0.0);
            EXPECT_EQ(verdict.status, INPUT_NOT_STARTED);
            EXPECT_EQ(generator.step(nullptr).values, std::vector<double>{END_OF_TRAIN});
            continue;
        }
        EXPECT_EQ(verdict.status, INPUT_TOO_SHORT);
        ASSERT_EQ(state().frame_size, 10);
        // Negative finite ages are allowed, as with a spont of -20. The terms must stay finite
        // even then, though an exponential of such an age could overflow.
        EXPECT_FALSE(std::isnan(state().time_since_spike));
        EXPECT_NE(state().time_since_spike, -INF);
        for (const double value : {state().threshold_left, state().fast_term, state().slow_term, state().fast_decay,
                                   state().slow_decay}) {
            EXPECT_TRUE(std::isfinite(value)) << value;
        }
    }
}

// A spont of -Inf at a sample rate of realmax gave [NaN; -1] for 73 of 200 seeds.
TEST(RefGenSpikeTimes, AreNeverNaN)
{
    const std::vector<double> rates = {0.042, 0.00077, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0,     0,       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Generator generator(mdx::refgen::fill_slots, ("seed=" + std::to_string(seed)).c_str());
        double spont = -INF;
        // The results of this call and of begin are deliberately not asserted: whichever of them
        // is refused, the step must still give no NaN.
        generator.property("spont", &spont, PROP_SET);
        generator.begin(static_cast<int32_t>(rates.size()), DBL_MAX);
        const StepOutput output = generator.step(rates);
        for (const double value : output.values) {
            ASSERT_FALSE(std::isnan(value));
        }
    }
}

}  // namespace
