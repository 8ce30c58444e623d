/*
 * Asks each rate-driven generator's input check for verdicts before begin, after good and refused
 * begins, and on frames of four samples. The check reads the instance that begin has set up, so
 * the verdict depends on the last begin as well as on the data passed in.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "models/common/frame_check.h"
#include "tests/support/table_models.h"
#include "tests/unit/generators/generator_harness.h"

namespace {

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

class InputCheckTest : public ::testing::TestWithParam<ModelEntry> {};

TEST_P(InputCheckTest, BeforeBeginThereIsNoRun)
{
    // A step before begin is a mistake; the check says so, whatever the input.
    Generator generator(GetParam().fill_slots, "seed=1");
    // The NaN would be refused in a running frame; here the missing run must be reported first.
    const double rates[] = {1e300, NAN_VALUE};
    EXPECT_EQ(GetParam().input_check(generator.descriptor().instance, nullptr, 0).status, INPUT_NOT_STARTED);
    EXPECT_EQ(GetParam().input_check(generator.descriptor().instance, rates, 2).status, INPUT_NOT_STARTED);
}

TEST_P(InputCheckTest, AnswersNotStartedExactlyWhenBeginStartedNoRun)
{
    // As a command asks right after begin, with no input at all.
    struct Case {
        int32_t frame_size;
        double sample_rate;
        int32_t status;
    };
    // One generator goes through these rows in order, which matters: a refused begin after a good
    // one must leave no run behind, and the last row shows that a good begin starts one again. No
    // input is passed, so 16 samples are too short while a frame of 0 samples is satisfied.
    const Case cases[] = {
        {0, 1000.0, INPUT_OK},           {16, 1000.0, INPUT_TOO_SHORT},     {0, MAX_SAMPLE_RATE, INPUT_OK},
        {16, 0.0, INPUT_NOT_STARTED},    {16, -1.0, INPUT_NOT_STARTED},     {16, INF, INPUT_NOT_STARTED},
        {-1, 1000.0, INPUT_NOT_STARTED}, {0, DBL_MAX, INPUT_NOT_STARTED},  {16, 1000.0, INPUT_TOO_SHORT},
    };
    Generator generator(GetParam().fill_slots, "seed=1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame_size) + " samples at " + std::to_string(c.sample_rate));
        generator.begin(c.frame_size, c.sample_rate);
        EXPECT_EQ(GetParam().input_check(generator.descriptor().instance, nullptr, 0).status, c.status);
    }
}

TEST_P(InputCheckTest, JudgesTheSamplesOfOneFrame)
{
    struct Case {
        std::vector<double> data;
        int32_t status;
        int64_t found;
    };
    // Four values are due, and what follows them is not judged, so the NaN in fifth place passes.
    // Found is the number of values given when the frame is accepted or too short, but the
    // zero-based index of the first bad value when one is not finite: {1, 2, NaN, INF} gives 2,
    // not 3.
    const Case cases[] = {
        {{1.0, 2.0, 3.0, 4.0}, INPUT_OK, 4},
        {{1.0, 2.0, 3.0, 4.0, NAN_VALUE, INF}, INPUT_OK, 6},
        {{1.0, 2.0, 3.0}, INPUT_TOO_SHORT, 3},
        {{}, INPUT_TOO_SHORT, 0},
        {{1.0, 2.0, NAN_VALUE, INF}, INPUT_NOT_FINITE, 2},
        {{INF, 0.0, 0.0, 0.0}, INPUT_NOT_FINITE, 0},
        {{0.0, 0.0, 0.0, -INF, 0.0}, INPUT_NOT_FINITE, 3},
    };
    Generator generator(GetParam().fill_slots, "seed=1");
    generator.begin(4, 1000.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.size());
        const InputVerdict verdict = GetParam().input_check(generator.descriptor().instance, c.data.data(),
                                                            static_cast<int64_t>(c.data.size()));
        EXPECT_EQ(verdict.status, c.status);
        EXPECT_EQ(verdict.unit, INPUT_UNIT_VALUES);
        // The frame size is reported whatever the status, even when the fault is a value and not
        // the length.
        EXPECT_EQ(verdict.expected, 4);
        EXPECT_EQ(verdict.found, c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(BothGenerators, InputCheckTest, ::testing::ValuesIn(table_models(ModelInput::rate_samples)),
                         ModelName());

}  // namespace
