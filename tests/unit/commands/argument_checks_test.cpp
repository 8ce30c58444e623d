// The argument rules both fronts check through: where each refuses, with
// which identifier, and what it makes of the values it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "commands/batch_run.h"
#include "commands/begin_checks.h"
#include "commands/step_checks.h"
#include "module/module_descriptor.h"

namespace {

// No row may expect NaN as the value taken, since NaN compares unequal even to itself; the rows
// that pass it in expect a refusal, whose taken value is 0.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// What a check did: the identifier of its refusal, or "" and the whole
// number it made of the value.
struct Result {
    // Held as a std::string so that EXPECT_EQ compares text; two plain char pointers would be
    // compared by address.
    std::string identifier;
    // A double holds every 32-bit integer exactly, so sizes, column counts and rates can share one
    // field and still be compared with ==.
    double taken;
};

// Sets the taken value to 0 on a refusal, so a refused row lists 0 whatever the check left in its
// output. A Failure that tests true is a refusal.
Result of(const Failure& failure, double taken)
{
    return failure ? Result{failure.identifier, 0} : Result{"", taken};
}

struct Case {
    const char* label;
    // One signature for checks of different shapes: the small functions below supply the fixed
    // arguments and carry any output back, so that one test body can run the whole table.
    Result (*check)(double value);
    double value;
    const char* identifier;
    double taken;
};

Result frame_size(double value)
{
    FrameSize frame;
    const Failure failure = check_frame_size(value, &frame);
    return of(failure, frame.samples);
}

Result ncols(double value)
{
    int32_t columns = 0;
    const Failure failure = check_ncols(value, &columns);
    return of(failure, columns);
}

// This check hands back no number, so the value itself stands as taken. With ten samples, a rate
// of 1e-308 gives a frame of 10 / 1e-308 = 1e309 seconds, beyond the largest double, about
// 1.8e308, and is refused although the rate is positive and finite.
Result rate_for_ten_samples(double value)
{
    return of(check_sample_rate(10, value, false), value);
}

// The flag asks for the rules of a single-precision rate. 1e39 lies above the largest float, about
// 3.4e38, and 1e-50 lies below the smallest positive one, about 1.4e-45, so as floats they would
// become infinity and 0.
Result single_precision_rate(double value)
{
    return of(check_sample_rate(10, value, true), value);
}

Result channels(double value)
{
    return of(check_batch_channels(value), value);
}

Result tdres(double value)
{
    return of(check_batch_tdres(value), value);
}

// The sample period is fixed at 1e-6, so a duration in microseconds reads as its sample count:
// 2.5e-6 is two and a half samples and gives 3, while 2200 would be 2.2e9 samples, more than the
// 2147483647 an int32_t holds.
Result samples_of_a_microsecond(double dur)
{
    int32_t samples = 0;
    const Failure failure = check_batch_duration(dur, 1e-6, &samples);
    return of(failure, samples);
}

// Rows sit on both sides of a limit where they can. The frame sizes fit adding 0.1 and cutting the
// fraction: 9.95 gives 10, 9.85 gives 9 and -0.05 gives 0. Column counts round to nearest instead,
// so 0.4 becomes no column and is refused. 2147483648 is one more than an int32_t can hold.
const Case CASES[] = {
    {"frame_size_rounds_up_from_a_tenth_below", frame_size, 9.95, "", 10},
    {"frame_size_below_a_tenth_short_is_cut", frame_size, 9.85, "", 9},
    {"frame_size_of_a_hair_below_zero_is_zero", frame_size, -0.05, "", 0},
    {"frame_size_negative", frame_size, -2, "mdx:begin:badArgument", 0},
    {"frame_size_beyond_32_bits", frame_size, 2147483648.0, "mdx:begin:badArgument", 0},
    {"frame_size_nan", frame_size, NaN, "mdx:begin:badArgument", 0},
    {"ncols_rounds_half_up", ncols, 1.5, "", 2},
    {"ncols_below_half", ncols, 0.4, "mdx:step:badArgument", 0},
    {"ncols_wider_than_any_result", ncols, 268435457, "mdx:step:outOfMemory", 0},
    {"ncols_as_wide_as_the_longest_result", ncols, 134217728, "", 134217728},
    {"rate_ordinary", rate_for_ten_samples, 1e5, "", 1e5},
    {"rate_zero", rate_for_ten_samples, 0, "mdx:begin:badArgument", 0},
    {"rate_negative", rate_for_ten_samples, -1e5, "mdx:begin:badArgument", 0},
    {"rate_above_the_threshold_draw", rate_for_ten_samples, 1e307, "mdx:begin:badArgument", 0},
    {"rate_with_an_infinite_frame", rate_for_ten_samples, 1e-308, "mdx:begin:badArgument", 0},
    {"single_precision_rate_beyond_float", single_precision_rate, 1e39, "mdx:begin:badArgument", 0},
    {"single_precision_rate_that_rounds_to_zero", single_precision_rate, 1e-50, "mdx:begin:badArgument", 0},
    {"channels_whole", channels, 3, "", 3},
    {"channels_fraction", channels, 1.5, "mdx:spikesum_batch:badArgument", 0},
    {"channels_zero", channels, 0, "mdx:spikesum_batch:badArgument", 0},
    {"channels_beyond_32_bits", channels, 2147483648.0, "mdx:spikesum_batch:badArgument", 0},
    {"tdres_zero", tdres, 0, "mdx:spikesum_batch:badArgument", 0},
    {"tdres_infinite", tdres, Inf, "mdx:spikesum_batch:badArgument", 0},
    {"dur_rounds_to_the_nearest_sample", samples_of_a_microsecond, 2.5e-6, "", 3},
    {"dur_zero", samples_of_a_microsecond, 0, "", 0},
    {"dur_negative", samples_of_a_microsecond, -1e-6, "mdx:spikesum_batch:badArgument", 0},
    {"dur_nan", samples_of_a_microsecond, NaN, "mdx:spikesum_batch:badArgument", 0},
    {"dur_beyond_32_bits_of_samples", samples_of_a_microsecond, 2200, "mdx:spikesum_batch:badArgument", 0},
};

class ArgumentCheckTest : public testing::TestWithParam<Case> {};

TEST_P(ArgumentCheckTest, RefusesOrTakesTheValue)
{
    const Case& c = GetParam();
    const Result result = c.check(c.value);
    EXPECT_EQ(result.identifier, c.identifier);
    EXPECT_EQ(result.taken, c.taken);
}

// The label becomes part of the test's name, so labels must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, ArgumentCheckTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

TEST(ArgumentRefusal, NamesTheArgumentWhatWasExpectedAndWhatCame)
{
    // The position and name go in front of the parentheses, the format and its arguments fill
    // them, and the command and reason form the identifier after "mdx:". %g prints 0.5 without
    // trailing zeros.
    const Failure failure = refuse_argument("step", "badArgument", {3, "ncols"}, "%s expected, got %g", "a count", 0.5);
    EXPECT_EQ(std::string(failure.identifier), "mdx:step:badArgument");
    EXPECT_EQ(std::string(failure.message), "bad argument #3 'ncols' (a count expected, got 0.5)");
}

TEST(BatchPara, HoldsTwoValuesPerChannel)
{
    // Two channels need 2 * 2 = 4 values, so 4 pass and 3 do not; the refusal spells out the same
    // product.
    EXPECT_TRUE(holds_batch_para(4, 2));
    EXPECT_FALSE(holds_batch_para(3, 2));
    EXPECT_EQ(std::string(refuse_batch_para(2, "1x3 double").message),
              "bad argument #3 'para' (real double array of 2*N = 4 values expected, got 1x3 double)");
}

TEST(SpikeLayout, PadsAPartlyFilledLastRowWithTheEndOfTrain)
{
    const double block[] = {1, 2, 3, 4, 5};
    // Starts as zeros, so a last cell that the layout left unwritten would show up as 0 instead of
    // the end-of-train value.
    double cells[6] = {};
    // Five spikes in rows of two need three rows, the last half full. The array has 3 * 2 = 6
    // cells, so any other row count must stop the test before the layout writes to it.
    ASSERT_EQ(spike_rows(5, 2), 3);
    lay_out_spikes(block, 5, 2, cells);
    const double expected[] = {1, 2, 3, 4, 5, END_OF_TRAIN};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(cells[k], expected[k]) << "cell " << k;
    }
}

TEST(EmptyFrame, WarnsOnlyOfAPositiveSizeThatGaveNoSample)
{
    // A size of 0.05 that came to 0 samples earns the warning; a size of 0 gives no sample either,
    // but that is what was asked for.
    EXPECT_TRUE(empty_frame_warning({0.05, 0}));
    EXPECT_FALSE(empty_frame_warning({0, 0}));
    EXPECT_FALSE(empty_frame_warning({1, 1}));
}

}  // namespace
