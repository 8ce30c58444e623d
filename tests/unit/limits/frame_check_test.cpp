/*
 * Checks two guards that keep a generator from work it cannot do: check_rate_frame judges the
 * rates before a step, and is_runnable_frame judges the frame size and sample rate for a run. Both
 * are tested with tables whose rows sit at or beyond the limits of doubles, and a last test ties
 * the highest sample rate to the largest threshold a draw can give. The rate check takes account
 * of the values' number, their finiteness and the size of the output they could produce.
 */
#include "models/common/frame_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// A sample period of 10 us, one train, and in effect no cap on the spikes per train. Rows with
// another third value cap them, for instance at one spike per sample.
const RateFrameOutput poisson{1e-5, 1, INT64_MAX};

// `count` samples of `rate`, then `count` of minus it.
std::vector<double> half_up_half_down(std::size_t count, double rate)
{
    // The rates add up to 0, so a check that summed them with their signs would expect no spikes
    // at all. A negative rate puts the negative half first.
    std::vector<double> rates(count, rate);
    rates.resize(2 * count, -rate);
    return rates;
}

struct FrameCase {
    const char* what;
    std::vector<double> rates;
    int64_t frame_size;
    RateFrameOutput output;
    int32_t status;
    int64_t found;  // checked for INPUT_TOO_SHORT and INPUT_NOT_FINITE
};

TEST(RateFrameCheck, RefusesWhatTheStepCouldNotUseOrCount)
{
    // Expected spikes are positive rates times the period, capped per train and multiplied by the
    // trains. 1e15 at 1 ms would be 1e12 per sample, but the cap of 600 leaves 1200 for two
    // trains, while 300 rates of 1e4 at 10 us give only 30 per train but 1.5e8 over 5000000
    // trains. Terminators count too, so a billion empty trains are refused.
    const FrameCase cases[] = {
        {"a usual frame", {200, 350, 50, 0, -10}, 5, poisson, INPUT_OK, 0},
        {"more values than the frame", {1, 2, 3}, 2, poisson, INPUT_OK, 0},
        {"too few values", {1, 2, 3}, 4, poisson, INPUT_TOO_SHORT, 3},
        {"NaN", {1, 2, 3, NaN, 5}, 5, poisson, INPUT_NOT_FINITE, 3},
        {"an infinity after the frame is not read", {1, 2, Inf}, 2, poisson, INPUT_OK, 0},
        {"both infinities", {-Inf, 1, Inf}, 3, poisson, INPUT_NOT_FINITE, 0},
        {"finite rates whose sum overflows", {1e308, 1e308}, 2, poisson, INPUT_TOO_LARGE, 0},
        {"a rate whose spikes no list could hold", {1e300}, 1, poisson, INPUT_TOO_LARGE, 0},
        {"one spike per sample keeps a huge rate countable", std::vector<double>(600, 1e15), 600,
         RateFrameOutput{1e-3, 2, 600}, INPUT_OK, 0},
        {"a billion empty trains", {}, 0, RateFrameOutput{1e-3, 1000000000, 0}, INPUT_TOO_LARGE, 0},
        {"no trains", {1e300}, 1, RateFrameOutput{1e-5, 0, 1}, INPUT_OK, 0},
        {"rates whose sum overflows, without a sample period: no spikes", {1e308, 1e308}, 2,
         RateFrameOutput{0.0, 1, 2}, INPUT_OK, 0},
        // Scaled by the sample period before they are summed, rates near the
        // largest double at a sample rate near the limit give a few spikes.
        {"huge rates at a huge sample rate", std::vector<double>(20, 1e307), 20,
         RateFrameOutput{1 / 7e306, 1, INT64_MAX}, INPUT_OK, 0},
        // Negative rates raise the threshold later; they take back no spike made before.
        {"negative rates after the spikes", half_up_half_down(1400, 1e10), 2800, poisson, INPUT_TOO_LARGE, 0},
        {"negative rates before the spikes", half_up_half_down(1400, -1e10), 2800, poisson, INPUT_TOO_LARGE, 0},
        {"each of many trains counts its positive rates", half_up_half_down(300, 1e4), 600,
         RateFrameOutput{1e-5, 5000000, 600}, INPUT_TOO_LARGE, 0},
        {"negative infinity among positive rates", {1e10, -Inf, 5}, 3, poisson, INPUT_NOT_FINITE, 1},
        {"NaN among negative rates", {-1e10, -5, NaN}, 3, poisson, INPUT_NOT_FINITE, 2},
    };
    for (const FrameCase& frame : cases) {
        SCOPED_TRACE(frame.what);
        const InputVerdict verdict = check_rate_frame(frame.frame_size, frame.rates.data(),
                                                      static_cast<int64_t>(frame.rates.size()), frame.output);
        EXPECT_EQ(verdict.status, frame.status);
        // For a short input, found is the number of values given; for a value that is not finite,
        // it is the zero-based index of the first one in the frame.
        if (frame.status == INPUT_TOO_SHORT || frame.status == INPUT_NOT_FINITE) {
            EXPECT_EQ(verdict.found, frame.found);
        }
        if (frame.status == INPUT_OK) {
            EXPECT_EQ(verdict.expected, frame.frame_size) << "the samples a step reads";
        }
    }
}

struct RunCase {
    const char* what;
    int32_t frame_size;
    double sample_rate;
    bool runnable;
};

TEST(RunnableFrame, NeedsAFinitePeriodAFiniteFrameAndAFiniteThreshold)
{
    // The period is 1 / sample_rate: 4e-309 gives 2.5e308, beyond the largest double, which is
    // refused even for an empty frame. At 1e-307 the period of 1e307 s is finite, but 100 of them
    // are not. MAX_SAMPLE_RATE itself is accepted and the next double above it is not.
    const RunCase cases[] = {
        {"a usual frame", 1000, 1e5, true},
        {"an empty frame", 0, 1e5, true},
        {"a negative frame", -1, 1e5, false},
        {"a rate of zero", 10, 0.0, false},
        {"a negative rate", 10, -1e5, false},
        {"NaN", 10, NaN, false},
        {"an infinite rate", 10, Inf, false},
        {"a period that overflows", 10, 4e-309, false},
        {"the same period with an empty frame", 0, 4e-309, false},
        {"a period that is finite, a frame duration that is not", 100, 1e-307, false},
        {"the slowest rate of one sample", 1, 1.0 / 1.7e308, true},
        {"the highest rate", 10, MAX_SAMPLE_RATE, true},
        {"a rate whose threshold could overflow", 10, std::nextafter(MAX_SAMPLE_RATE, Inf), false},
        {"the largest double", 10, std::numeric_limits<double>::max(), false},
    };
    for (const RunCase& run : cases) {
        SCOPED_TRACE(run.what);
        EXPECT_EQ(is_runnable_frame(run.frame_size, run.sample_rate), run.runnable);
    }
}

TEST(RunnableFrame, TheLargestThresholdAtTheHighestRateIsFinite)
{
    // The draw for r = 0, about 24.21. Dividing it by the period, as for a real threshold, stays
    // finite only up to about 7.4e306 Hz, so raising MAX_SAMPLE_RATE beyond that would make this
    // test fail.
    const double largest_draw = -std::log(1e-06 / 32767.000002);
    EXPECT_TRUE(std::isfinite(largest_draw / (1.0 / MAX_SAMPLE_RATE)));
}

}  // namespace
