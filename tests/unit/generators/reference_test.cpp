#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "models/model_table.h"
#include "models/poissgen/state.h"
#include "models/refgen/state.h"
#include "tests/support/instrumented.h"
#include "tests/unit/generators/generator_harness.h"
#include "tests/unit/generators/integer_sources.h"
#include "tests/unit/generators/reference_generators.h"

namespace {

// Rate frames with silent stretches, negative rates and bursts strong
// enough for spikes in successive samples.
std::vector<double> random_frame(std::mt19937& engine, int32_t frame_size, double highest_rate)
{
    std::uniform_real_distribution<double> rate(-0.1 * highest_rate, highest_rate);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<double> frame(frame_size);
    for (double& value : frame) {
        const int k = kind(engine);
        value = k == 0 ? 0.0 : k == 1 ? 10.0 * highest_rate : rate(engine);
    }
    return frame;
}

struct RefGenRun {
    int32_t frame_size;
    double sample_rate;
    double spont;
    double repetition;
    double highest_rate;
};

// Printed by field: the bytes of the record include padding.
void PrintTo(const RefGenRun& run, std::ostream* out)
{
    *out << "frame " << run.frame_size << " at " << run.sample_rate << " Hz, spont " << run.spont << ", "
         << run.repetition << " repetitions, rates up to " << run.highest_rate;
}

class RefGenAgainstReference : public ::testing::TestWithParam<RefGenRun> {};

TEST_P(RefGenAgainstReference, GivesTheSameBitsFrameAfterFrame)
{
    const RefGenRun run = GetParam();
    SeededIntegers model_integers(11);
    SeededIntegers reference_integers(11);
    Generator model(mdx::refgen::fill_slots);
    auto& state = model.state<mdx::refgen::RefGenState>();
    model_integers.feed(state.random);
    double spont = run.spont;
    double repetition = run.repetition;
    ASSERT_EQ(model.property("spont", &spont, PROP_SET), PROP_OK);
    ASSERT_EQ(model.property("Repetition", &repetition, PROP_SET), PROP_OK);
    ReferenceRefGen reference(reference_integers);
    reference.spont = run.spont;
    reference.repetition = state.Repetition;

    model.begin(run.frame_size, run.sample_rate);
    reference.begin(run.frame_size, run.sample_rate);
    std::mt19937 engine(5);
    for (int frame = 0; frame < 40; ++frame) {
        const std::vector<double> rates = random_frame(engine, run.frame_size, run.highest_rate);
        const StepOutput output = model.step(rates);
        ASSERT_EQ(output.values, reference.step(rates.data())) << "frame " << frame;
        ASSERT_EQ(state.threshold_left, reference.threshold_left);
        ASSERT_EQ(state.fast_term, reference.fast_term);
        ASSERT_EQ(state.slow_term, reference.slow_term);
        ASSERT_EQ(state.time_since_spike, reference.time_since_spike);
    }
    EXPECT_EQ(model_integers.draws(), reference_integers.draws());
    EXPECT_GT(model_integers.draws(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Runs, RefGenAgainstReference,
                         ::testing::Values(RefGenRun{64, 20000.0, 50.0, 3, 2000.0},
                                           RefGenRun{1000, 100000.0, 50.0, 1, 5000.0},
                                           RefGenRun{37, 1000.0, 0.0, 2, 1e5},
                                           RefGenRun{250, 44100.0, 120.0, 4, 800.0}));

struct PoissGenRun {
    int32_t frame_size;
    double sample_rate;
    double highest_rate;
};

void PrintTo(const PoissGenRun& run, std::ostream* out)
{
    *out << "frame " << run.frame_size << " at " << run.sample_rate << " Hz, rates up to " << run.highest_rate;
}

class PoissGenAgainstReference : public ::testing::TestWithParam<PoissGenRun> {};

TEST_P(PoissGenAgainstReference, GivesTheSameBitsFrameAfterFrame)
{
    const PoissGenRun run = GetParam();
    SeededIntegers model_integers(23);
    SeededIntegers reference_integers(23);
    Generator model(mdx::poissgen::fill_slots);
    auto& state = model.state<mdx::poissgen::PoissonGenState>();
    model_integers.feed(state.random);
    ReferencePoissGen reference(reference_integers);

    model.begin(run.frame_size, run.sample_rate);
    reference.begin(run.frame_size, run.sample_rate);
    std::mt19937 engine(9);
    for (int frame = 0; frame < 40; ++frame) {
        const std::vector<double> rates = random_frame(engine, run.frame_size, run.highest_rate);
        const StepOutput output = model.step(rates);
        ASSERT_EQ(output.values, reference.step(rates.data())) << "frame " << frame;
        ASSERT_EQ(state.threshold_left, reference.threshold_left);
    }
    EXPECT_EQ(model_integers.draws(), reference_integers.draws());
    EXPECT_GT(model_integers.draws(), 100u);
}

// From well under one spike per sample to dozens.
INSTANTIATE_TEST_SUITE_P(Runs, PoissGenAgainstReference,
                         ::testing::Values(PoissGenRun{64, 20000.0, 2000.0}, PoissGenRun{1000, 100000.0, 500.0},
                                           PoissGenRun{37, 1000.0, 50000.0}, PoissGenRun{250, 44100.0, 8000.0}));

// Frames made to meet the threshold the run has reached: each maker gets
// what is left of the threshold before its frame, so that a rate can equal
// it or fall one unit in the last place short of it.
using FrameMaker = std::vector<double> (*)(double threshold_left);

struct CraftedPoissGenRun {
    const char* name;
    double sample_rate;
    std::vector<int32_t> scripted;  // the integers drawn; a seeded stream when empty
    std::vector<FrameMaker> frames;
    bool millions_of_spikes = false;  // too long a list for an instrumented run
};

void PrintTo(const CraftedPoissGenRun& run, std::ostream* out)
{
    *out << run.name;
}

std::unique_ptr<IntegerSource> integers_of(const CraftedPoissGenRun& run)
{
    if (run.scripted.empty()) {
        return std::make_unique<SeededIntegers>(31);
    }
    return std::make_unique<ScriptedIntegers>(run.scripted);
}

double one_ulp_below(double value)
{
    return std::nextafter(value, 0.0);
}

class PoissGenCraftedAgainstReference : public ::testing::TestWithParam<CraftedPoissGenRun> {};

TEST_P(PoissGenCraftedAgainstReference, GivesTheSameBitsFrameAfterFrame)
{
    const CraftedPoissGenRun& run = GetParam();
    if (run.millions_of_spikes && realloc_copies_every_growth()) {
        GTEST_SKIP() << "millions of spikes: run in the plain build";
    }
    const std::unique_ptr<IntegerSource> model_integers = integers_of(run);
    const std::unique_ptr<IntegerSource> reference_integers = integers_of(run);
    Generator model(mdx::poissgen::fill_slots);
    auto& state = model.state<mdx::poissgen::PoissonGenState>();
    model_integers->feed(state.random);
    ReferencePoissGen reference(*reference_integers);
    const int32_t frame_size = static_cast<int32_t>(run.frames.front()(0.0).size());

    model.begin(frame_size, run.sample_rate);
    reference.begin(frame_size, run.sample_rate);
    std::size_t spikes = 0;
    for (std::size_t frame = 0; frame < run.frames.size(); ++frame) {
        const std::vector<double> rates = run.frames[frame](state.threshold_left);
        ASSERT_EQ(rates.size(), static_cast<std::size_t>(frame_size));
        const StepOutput output = model.step(rates);
        ASSERT_EQ(output.values, reference.step(rates.data())) << "frame " << frame;
        ASSERT_EQ(state.threshold_left, reference.threshold_left) << "frame " << frame;
        spikes += output.values.size() - 1;
    }
    EXPECT_EQ(model_integers->draws(), reference_integers->draws());
    EXPECT_GT(spikes, 0u);
}

std::vector<double> ordinary_after(std::vector<double> head, std::size_t frame_size, double rate)
{
    head.resize(frame_size, rate);
    return head;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PoissGenCraftedAgainstReference,
    ::testing::Values(
        // A rate one unit in the last place short of the threshold leaves so
        // little of it that 1 - left / rate is 1 for a rate of 4T already.
        CraftedPoissGenRun{"tiny_leftover_then_ordinary_rates", 1e5, {},
                           {[](double left) { return ordinary_after({one_ulp_below(left), 4.0 * left}, 200, 1e5); },
                            [](double) { return ordinary_after({}, 200, 1e5); },
                            [](double left) { return ordinary_after({one_ulp_below(left), 1e7}, 200, 3e5); }}},
        // A rate equal to the threshold uses it up; the next sample spikes at
        // its start whatever its rate, or gives none if the rate is negative.
        CraftedPoissGenRun{"rate_equal_to_the_threshold", 1e3, {},
                           {[](double left) { return std::vector<double>{left, 0.0, 500.0, 500.0}; },
                            [](double left) { return std::vector<double>{left, -3.0, 500.0, 500.0}; },
                            [](double left) { return std::vector<double>{left, 7.0, 1e6, 0.0}; },
                            [](double left) { return std::vector<double>{left, 1e300, 500.0, 500.0}; }}},
        // Rate 2T halves the drive to exactly T, which the next draw, T, uses up.
        CraftedPoissGenRun{"drive_used_up_exactly_by_a_new_threshold", 1e3, {100, 100, 100, 2000, 100, 100},
                           {[](double left) { return std::vector<double>{2.0 * left, 0.0, 300.0}; },
                            [](double left) { return std::vector<double>{left, 2.0 * left, -1.0}; }}},
        // About 3e6 spikes in a sample: the integer 32767 comes up again and
        // again, with a threshold so small that 1 - threshold / drive is 1.
        CraftedPoissGenRun{"rates_of_1e11_and_more", 1e5, {},
                           {[](double) { return std::vector<double>{1e11, 3e11, 50.0, 1.5e11}; },
                            [](double) { return std::vector<double>{-3e11, 2e11, 0.0, 1e5}; }},
                           true},
        // Not even the largest threshold makes 1 - threshold / drive less
        // than 1: the rest of that sample's drive is dropped, no more.
        CraftedPoissGenRun{"drive_beyond_resolution", 1e5, {},
                           {[](double) { return std::vector<double>{1e300, 1e5, 1e5, 1e5}; },
                            [](double) { return std::vector<double>{DBL_MAX, 1e5, 5e22, 1e5}; }}}),
    [](const ::testing::TestParamInfo<CraftedPoissGenRun>& info) { return std::string(info.param.name); });

}  // namespace
