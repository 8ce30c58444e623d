// The input check: how much the next step reads, and the input it refuses.
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "shot_noise_neuron.h"

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
// Only the positive infinity is refused as a spike time; -Inf is negative and so ends a train like
// -1.0 does.
const double Inf = std::numeric_limits<double>::infinity();

struct CheckCase {
    const char* name;
    std::vector<double> data;
    int64_t available;  // of data; -1 for all of it
    InputVerdict verdict;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class InputCheckTest : public ::testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(neuron.created());
        ASSERT_EQ(neuron.set("NumChannels", {3.0}), PROP_OK);
        // A changed channel count leaves the table unset, and the check would answer
        // INPUT_NOT_CONFIGURED until the strengths are given. Both must also come before begin,
        // since a new count during a run asks for a restart.
        ASSERT_EQ(neuron.set("SynapseStrength", {1e-9, 1e-4, 1e-9, 1e-4, 1e-9, 1e-4}), PROP_OK);
        // The frame lasts 100 / 10000 = 10 ms, yet cases with times such as 0.1 and 0.2 pass: the
        // check does not hold spike times to the frame.
        neuron.begin(100, 10000.0);
    }

    ShotNoiseNeuron neuron;
};

TEST_P(InputCheckTest, CountsTheDoublesUpToTheLastTrainsTerminator)
{
    const CheckCase& c = GetParam();
    std::vector<double> data = c.data;
    // Cutting the copy makes the data really end there: with 2 of 3 terminators left, only two
    // trains are found.
    if (c.available >= 0) {
        data.resize(static_cast<std::size_t>(c.available));
    }

    const InputVerdict verdict = neuron.check(data);

    EXPECT_EQ(verdict.status, c.verdict.status);
    EXPECT_EQ(verdict.unit, c.verdict.unit);
    EXPECT_EQ(verdict.expected, c.verdict.expected);
    EXPECT_EQ(verdict.found, c.verdict.found);
}

// What the last two numbers of a verdict mean depends on its status. For INPUT_OK they are the
// doubles the step will read and those available, for INPUT_TOO_SHORT the trains needed and found.
// INPUT_NOT_FINITE gives 0 and the index of the bad value; INPUT_NOT_ORDERED gives the train and
// the index in the whole input, so 0.0025 after 0.003 in the second train is 1 and 4.
INSTANTIATE_TEST_SUITE_P(
    Inputs, InputCheckTest,
    ::testing::Values(
        CheckCase{"three_trains", {0.001, 0.002, -1.0, -1.0, 0.003, -1.0}, -1, {INPUT_OK, INPUT_UNIT_VALUES, 6, 6}},
        CheckCase{"data_after_the_last_train_is_not_read", {-1.0, -1.0, -1.0, 0.5, NaN}, -1,
                  {INPUT_OK, INPUT_UNIT_VALUES, 3, 5}},
        CheckCase{"any_negative_value_ends_a_train", {0.1, -Inf, -1e-300, 0.2, -0.5}, -1,
                  {INPUT_OK, INPUT_UNIT_VALUES, 5, 5}},
        CheckCase{"two_trains_of_three", {0.001, -1.0, -1.0, 0.004}, -1, {INPUT_TOO_SHORT, INPUT_UNIT_TRAINS, 3, 2}},
        CheckCase{"nothing", {}, -1, {INPUT_TOO_SHORT, INPUT_UNIT_TRAINS, 3, 0}},
        CheckCase{"stops_at_the_available_count", {-1.0, -1.0, -1.0}, 2, {INPUT_TOO_SHORT, INPUT_UNIT_TRAINS, 3, 2}},
        CheckCase{"nan_spike_time", {0.001, NaN, -1.0, -1.0, -1.0}, -1, {INPUT_NOT_FINITE, INPUT_UNIT_VALUES, 0, 1}},
        CheckCase{"infinite_spike_time", {-1.0, -1.0, Inf, -1.0}, -1, {INPUT_NOT_FINITE, INPUT_UNIT_VALUES, 0, 2}},
        CheckCase{"equal_times_are_in_order", {0.0, 0.002, 0.002, -1.0, -0.0, 0.0, -1.0, -1.0}, -1,
                  {INPUT_OK, INPUT_UNIT_VALUES, 8, 8}},
        CheckCase{"each_train_starts_its_own_order", {0.005, -1.0, 0.001, -1.0, 0.0, -1.0}, -1,
                  {INPUT_OK, INPUT_UNIT_VALUES, 6, 6}},
        CheckCase{"a_time_that_goes_back", {0.001, -1.0, 0.002, 0.003, 0.0025, -1.0, -1.0}, -1,
                  {INPUT_NOT_ORDERED, INPUT_UNIT_VALUES, 1, 4}},
        CheckCase{"back_by_one_ulp_in_the_first_train", {0.002, std::nextafter(0.002, 0.0), -1.0, -1.0, -1.0}, -1,
                  {INPUT_NOT_ORDERED, INPUT_UNIT_VALUES, 0, 1}},
        CheckCase{"after_the_last_train_order_is_not_read", {-1.0, -1.0, -1.0, 0.5, 0.1}, -1,
                  {INPUT_OK, INPUT_UNIT_VALUES, 3, 5}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(InputCheckStateTest, RefusesEveryInputOutsideARunOrAfterTheChannelCountChanged)
{
    ShotNoiseNeuron neuron;
    const std::vector<double> one_train = {0.001, -1.0};
    EXPECT_EQ(neuron.check(one_train).status, INPUT_NOT_STARTED);

    neuron.begin(100, 10000.0);
    EXPECT_EQ(neuron.check(one_train).status, INPUT_OK);

    ASSERT_EQ(neuron.set("NumChannels", {2.0}), PROP_OK);
    // The new table has no strengths yet either, but the need for a restart is reported first.
    EXPECT_EQ(neuron.check({-1.0, -1.0}).status, INPUT_RESTART_NEEDED);

    neuron.finish();
    EXPECT_EQ(neuron.check({-1.0, -1.0}).status, INPUT_NOT_STARTED);
}
}  // namespace
