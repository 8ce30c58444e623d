#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "models/poissgen/poisson_gen_state.h"
#include "models/poissgen/poissgen.h"
#include "models/refgen/ref_gen_state.h"
#include "models/refgen/refgen.h"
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
    Generator model(refgen::fill_slots);
    auto& state = model.state<RefGenState>();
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
    Generator model(poissgen::fill_slots);
    auto& state = model.state<PoissonGenState>();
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

}  // namespace
