// Every allocation of a model's life fails in turn, one per run: each gives
// its documented outcome, nothing leaks, and the model works afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "models/common/random_feed.h"
#include "models/model_table.h"
#include "models/poissgen/state.h"
#include "models/refgen/state.h"
#include "tests/unit/robustness/documented_outcome.h"
#include "tests/unit/robustness/leak_check.h"
#include "tests/unit/robustness/lifecycle_run.h"

namespace {

// Channel c of `channels` spikes at (channels * j + c) microseconds, j < 300,
// so that a neuron that fires at every input spike gives 300 * channels
// outputs and its block grows more than once.
std::vector<double> interleaved_trains(int channels)
{
    std::vector<double> trains;
    for (int channel = 0; channel < channels; ++channel) {
        for (int j = 0; j < 300; ++j) {
            trains.push_back((channels * j + channel) * 1e-6);
        }
        trains.push_back(END_OF_TRAIN);
    }
    return trains;
}

std::vector<double> strengths(int channels)
{
    std::vector<double> value;
    for (int channel = 0; channel < channels; ++channel) {
        value.push_back(2e-08);
        value.push_back(1e-4);
    }
    return value;
}

void configure_firing_neuron(LifecycleRun& run, int channels)
{
    run.set("NumChannels", {double(channels)});
    run.set("SynapseStrength", strengths(channels));
    run.set("Threshold", {1e-30});
    run.set("dead_time", {0.0});
}

void shot_noise_life(LifecycleRun& run)
{
    const std::vector<double> three = interleaved_trains(3);
    const std::vector<double> two = interleaved_trains(2);
    run.build(mdx::spikesum::entry, nullptr);
    configure_firing_neuron(run, 3);
    run.begin(1000, 1e4, three);
    run.step(three);
    run.step(three);
    // A new channel count while started: the next step is refused until a restart.
    run.set("NumChannels", {2.0});
    run.set("SynapseStrength", strengths(2));
    run.step(two);
    run.finish();
    run.begin(1000, 1e4, two);
    run.step(two);
    run.finish();
}

void shot_noise_proof(LifecycleRun& run)
{
    const std::vector<double> three = interleaved_trains(3);
    run.finish();
    configure_firing_neuron(run, 3);
    run.begin(1000, 1e4, three);
    run.step(three);
    run.finish();
}

// Every draw the same integer: the generators' outputs then depend on their
// properties and input alone, not on how many draws came before.
int32_t middle_integer(void*)
{
    return 16384;
}

// At 1000 samples per second a sample outlasts the dead time, and a rate
// this far above every threshold spikes in each one.
const std::vector<double> SPIKING_RATES(600, 1e15);

void refractory_life(LifecycleRun& run)
{
    run.build(mdx::refgen::entry, "seed=7");
    if (run.built()) {
        random_set_feed(run.state<mdx::refgen::RefGenState>().random, middle_integer, nullptr);
    }
    run.set("Repetition", {2.0});
    run.set("spont", {50.0});
    run.begin(600, 1000.0, SPIKING_RATES);
    run.step(SPIKING_RATES);
    run.step(SPIKING_RATES);
    run.finish();
    run.set("Repetition", {1.0});
    run.begin(600, 1000.0, SPIKING_RATES);
    run.step(SPIKING_RATES);
    run.finish();
}

void refractory_proof(LifecycleRun& run)
{
    run.set("Repetition", {2.0});
    run.begin(600, 1000.0, SPIKING_RATES);
    run.step(SPIKING_RATES);
    run.finish();
}

// About three and a half thresholds per sample: more than 1000 spikes a frame.
const std::vector<double> POISSON_RATES(300, 2400.0);

void poisson_life(LifecycleRun& run)
{
    run.build(mdx::poissgen::entry, "seed=7");
    if (run.built()) {
        random_set_feed(run.state<mdx::poissgen::PoissonGenState>().random, middle_integer, nullptr);
    }
    run.begin(300, 1000.0, POISSON_RATES);
    run.step(POISSON_RATES);
    run.step(POISSON_RATES);
    run.finish();
    run.begin(300, 1000.0, POISSON_RATES);
    run.step(POISSON_RATES);
    run.finish();
}

void poisson_proof(LifecycleRun& run)
{
    run.begin(300, 1000.0, POISSON_RATES);
    run.step(POISSON_RATES);
    run.finish();
}

struct ModelLife {
    const char* name;
    void (*live)(LifecycleRun& run);   // every allocation in here fails in turn
    void (*prove)(LifecycleRun& run);  // then this must give what it gives in a clean run
    std::set<Outcome> outcomes;        // what the failures of this life give, all of it
};

const ModelLife MODEL_LIVES[] = {
    {"shot_noise", shot_noise_life, shot_noise_proof,
     {Outcome::NO_INSTANCE, Outcome::PROPERTY_REFUSED, Outcome::NOT_STARTED, Outcome::NO_BLOCK,
      Outcome::LIST_ENDED_EARLY}},
    {"refractory", refractory_life, refractory_proof,
     {Outcome::NO_INSTANCE, Outcome::NO_BLOCK, Outcome::LIST_ENDED_EARLY}},
    {"poisson", poisson_life, poisson_proof, {Outcome::NO_INSTANCE, Outcome::NO_BLOCK, Outcome::LIST_ENDED_EARLY}},
};

Transcript run_life(const ModelLife& model, int failing_allocation)
{
    LifecycleRun run(failing_allocation);
    model.live(run);
    run.start_proof();
    if (run.built()) {
        model.prove(run);
    }
    return run.end();
}

void PrintTo(const ModelLife& model, std::ostream* os)
{
    *os << model.name;
}

class AllocationSweep : public ::testing::TestWithParam<ModelLife> {};

TEST_P(AllocationSweep, EachAllocationFailingInTurnGivesItsDocumentedOutcome)
{
    const ModelLife& model = GetParam();
    const Transcript clean = run_life(model, AllocationFailure::NONE);
    ASSERT_FALSE(leaked_since_last_check());
    for (const CallRecord& call : clean.life) {
        if (call.step.stepped) {
            SCOPED_TRACE("clean " + call.what);
            expect_well_formed(call.step.values);
        }
    }
    std::set<Outcome> met;
    for (int failing = 0; failing < clean.allocations; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing) + " of " + std::to_string(clean.allocations) + " fails");
        if (const auto outcome = expect_documented_outcome(clean, run_life(model, failing))) {
            met.insert(*outcome);
        }
        EXPECT_FALSE(leaked_since_last_check());
    }
    for (const Outcome outcome : model.outcomes) {
        EXPECT_EQ(met.count(outcome), 1u) << "no allocation failure gave: " << outcome_name(outcome);
    }
    EXPECT_EQ(met.size(), model.outcomes.size());
}

struct ModelName {
    std::string operator()(const ::testing::TestParamInfo<ModelLife>& info) const { return info.param.name; }
};

INSTANTIATE_TEST_SUITE_P(Models, AllocationSweep, ::testing::ValuesIn(MODEL_LIVES), ModelName());

}  // namespace
