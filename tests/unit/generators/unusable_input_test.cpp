/*
 * Gives the rate-driven generators input they cannot use as it stands: frames that begin must turn
 * down, rates that are NaN or infinite, and values at the top of the double range. The
 * parameterised tests run for each model that table_models lists for rate samples, and judge it by
 * the output of step and, after a refused begin, by input_check. The last test ties the sample
 * rate limit to the overflow of the largest threshold, a limit on which the tests of begin and of
 * spike times rely.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "models/common/frame_check.h"
#include "models/common/threshold_draw.h"
#include "tests/support/table_models.h"
#include "tests/unit/generators/generator_harness.h"

namespace {

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

class UnusableInputTest : public ::testing::TestWithParam<ModelEntry> {};

TEST_P(UnusableInputTest, BeginThatCannotStartARunLeavesNoRun)
{
    struct Case {
        int32_t frame_size;
        double sample_rate;
    };
    // 1e-320 is positive, but its period is infinite; above MAX_SAMPLE_RATE
    // the largest threshold is.
    const Case cases[] = {{10, 0.0},       {10, -1000.0}, {10, NAN_VALUE},
                          {10, INF},       {10, -INF},    {10, 1e-320},
                          {10, DBL_MAX},   {10, std::nextafter(MAX_SAMPLE_RATE, INF)},
                          {-1, 1000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame_size) + " samples at " + std::to_string(c.sample_rate));
        Generator generator(GetParam().fill_slots, "seed=1");
        // A valid run comes first, so the refused begin must also end it. If the run of 16 samples
        // lived on, the step below would need rates from a null pointer.
        generator.begin(16, 1000.0);
        generator.begin(c.frame_size, c.sample_rate);

        EXPECT_EQ(generator.step(nullptr).values, std::vector<double>{END_OF_TRAIN});
        const InputVerdict verdict = GetParam().input_check(generator.descriptor().instance, nullptr, 0);
        EXPECT_EQ(verdict.status, INPUT_NOT_STARTED);
    }
}

TEST_P(UnusableInputTest, RateThatIsNotFiniteCountsAsZero)
{
    std::vector<double> rates(200, 0.0);
    for (std::size_t sample = 0; sample < rates.size(); ++sample) {
        rates[sample] = 300.0 + 5000.0 * std::sin(0.1 * static_cast<double>(sample));
    }
    // The first and last samples are covered, and so are the neighbours 7 and 8, where +Inf
    // followed by -Inf would turn a running sum into NaN.
    const std::size_t unusable_samples[] = {0, 7, 8, 50, 120, 199};
    const double unusable_values[] = {NAN_VALUE, INF, -INF, INF, NAN_VALUE, -INF};
    std::vector<double> unusable = rates;
    std::vector<double> zeroed = rates;
    for (std::size_t i = 0; i < std::size(unusable_samples); ++i) {
        unusable[unusable_samples[i]] = unusable_values[i];
        zeroed[unusable_samples[i]] = 0.0;
    }
    // The same seed gives both generators the same stream, so their outputs agree in each frame
    // only if an unusable rate acts just like 0.
    Generator with_unusable(GetParam().fill_slots, "seed=5");
    Generator with_zeros(GetParam().fill_slots, "seed=5");
    with_unusable.begin(200, 10000.0);
    with_zeros.begin(200, 10000.0);

    // A NaN left in the state by one frame would spoil the frames after it, so one frame is not
    // enough.
    for (int frame = 0; frame < 5; ++frame) {
        const StepOutput output = with_unusable.step(unusable);
        EXPECT_EQ(output.values, with_zeros.step(zeroed).values) << "frame " << frame;
        for (const double value : output.values) {
            EXPECT_TRUE(std::isfinite(value));
        }
    }
}

TEST_P(UnusableInputTest, LargestUsableSampleRateGivesFiniteSpikeTimes)
{
    // Thresholds near 24.2 / sample_period, close to the largest double.
    const std::vector<double> rates = {DBL_MAX, 0.0, 1e308, DBL_MAX, -DBL_MAX, DBL_MAX};
    // Several seeds and many frames vary the thresholds that meet these extreme rates, and state
    // carries over from each frame to the next.
    for (const int seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        Generator generator(GetParam().fill_slots, ("seed=" + std::to_string(seed)).c_str());
        generator.begin(static_cast<int32_t>(rates.size()), MAX_SAMPLE_RATE);
        for (int frame = 0; frame < 20; ++frame) {
            const StepOutput output = generator.step(rates);
            ASSERT_TRUE(output.block_handed_over);
            for (const double value : output.values) {
                // END_OF_TRAIN is allowed by name because it is a marker and not a time, so the
                // bounds for times do not apply to it.
                ASSERT_TRUE(value == END_OF_TRAIN || (std::isfinite(value) && value >= 0)) << value;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothGenerators, UnusableInputTest, ::testing::ValuesIn(table_models(ModelInput::rate_samples)), ModelName());

// MAX_SAMPLE_RATE is the last rate at which the threshold of r = 0, the
// largest a draw can give, is finite.
TEST(LargestSampleRate, IsWhereTheLargestThresholdOverflows)
{
    EXPECT_TRUE(std::isfinite(largest_threshold(1.0 / MAX_SAMPLE_RATE)));
    // The very next double above the limit already overflows, so the limit is exact and not a
    // cautious round figure.
    EXPECT_EQ(largest_threshold(1.0 / std::nextafter(MAX_SAMPLE_RATE, INF)), INF);
    // DBL_MAX / 24.2 is about 7.4e306; the 1% leaves room for the rounding of 24.2.
    EXPECT_NEAR(MAX_SAMPLE_RATE, DBL_MAX / 24.2, 0.01 * MAX_SAMPLE_RATE);
    // The limit itself is included: a frame at exactly this rate can run.
    EXPECT_TRUE(is_runnable_frame(10, MAX_SAMPLE_RATE));
    EXPECT_FALSE(is_runnable_frame(10, std::nextafter(MAX_SAMPLE_RATE, INF)));
}

}  // namespace
