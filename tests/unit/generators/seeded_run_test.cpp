/*
 * Checks that a seed alone decides a run, and that instances without a usable seed differ. Each
 * table entry supplies the fill_slots from which the generators are built; they run on the same
 * rates and their outputs are compared exactly. Random state belongs to the instance, so creating
 * and stepping others must not disturb it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/table_models.h"
#include "tests/unit/generators/generator_harness.h"

namespace {

std::vector<double> changing_rates()
{
    std::vector<double> rates(500);
    for (std::size_t sample = 0; sample < rates.size(); ++sample) {
        // Swings between 100 and 2900 over about 314 samples, so the rate stays positive and
        // varies within the frame.
        rates[sample] = 1500.0 + 1400.0 * std::sin(0.02 * static_cast<double>(sample));
    }
    return rates;
}

class SeededRunTest : public ::testing::TestWithParam<ModelEntry> {};

TEST_P(SeededRunTest, SameSeedRepeatsTheRunWhateverIsCreatedMeanwhile)
{
    const std::vector<double> rates = changing_rates();
    Generator first(GetParam().fill_slots, "seed=1");
    first.begin(500, 20000.0);
    std::vector<std::vector<double>> first_run;
    for (int frame = 0; frame < 10; ++frame) {
        first_run.push_back(first.step(rates).values);
    }

    Generator second(GetParam().fill_slots, "seed=1");
    second.begin(500, 20000.0);
    for (int frame = 0; frame < 10; ++frame) {
        // Others created between steps draw from streams of their own.
        Generator other(GetParam().fill_slots);
        other.begin(500, 20000.0);
        other.step(rates);
        // State carries over between frames, so one stray draw could also upset the frames after
        // it.
        EXPECT_EQ(second.step(rates).values, first_run[frame]) << "frame " << frame;
    }
}

TEST_P(SeededRunTest, UnseededInstancesDrawDifferentRuns)
{
    const std::vector<double> rates = changing_rates();
    // seed=x holds no number and counts as unseeded, like the null text below.
    Generator first(GetParam().fill_slots, "seed=x");
    Generator second(GetParam().fill_slots, nullptr);
    first.begin(500, 20000.0);
    second.begin(500, 20000.0);
    EXPECT_NE(first.step(rates).values, second.step(rates).values);
}

INSTANTIATE_TEST_SUITE_P(BothGenerators, SeededRunTest, ::testing::ValuesIn(seeded_table_models(ModelInput::rate_samples)), ModelName());

}  // namespace
