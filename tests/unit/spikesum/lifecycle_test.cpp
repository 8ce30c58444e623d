// Create, begin, step, finish and destroy in every order the commands may
// use, and what each does when its memory cannot be had.
#include <vector>

#include <gtest/gtest.h>

#include "module/module_descriptor.h"
#include "shot_noise_neuron.h"

namespace {
using Train = std::vector<double>;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(neuron.created());
        neuron.configure({0.6, 1.0, 0.6, 1.0}, 1.0, 0.0);
    }

    // Two spikes of 0.6 on different channels fire at the second.
    const Train two_spikes = {0.001, -1.0, 0.002, -1.0};
    const Train fires_at_second = {0.002, -1.0};

    // A step that must read nothing is given no input at all.
    StepOutput step_reading_nothing() { return neuron.step(nullptr); }

    ShotNoiseNeuron neuron;
};

TEST_F(LifecycleTest, FinishOnACreatedInstanceOrTwiceDoesNothing)
{
    EXPECT_EQ(neuron.finish(), 0);
    neuron.begin(100, 10000.0);
    EXPECT_EQ(neuron.finish(), 0);
    EXPECT_EQ(neuron.finish(), 0);

    EXPECT_EQ(neuron.get("NumChannels"), Train{2.0});
}

TEST_F(LifecycleTest, BeginReturnsTheFrameSize)
{
    EXPECT_EQ(neuron.begin(256, 10000.0), 256);
}

TEST_F(LifecycleTest, BeginAfterFinishStartsANewRunWithThePropertiesKept)
{
    neuron.begin(100, 10000.0);
    ASSERT_EQ(neuron.step(two_spikes).values, fires_at_second);
    neuron.finish();

    neuron.begin(100, 10000.0);

    EXPECT_EQ(neuron.get("SynapseStrength"), (Train{0.6, 1.0, 0.6, 1.0}));
    EXPECT_EQ(neuron.get("Threshold"), Train{1.0});
    EXPECT_EQ(neuron.step(two_spikes).values, fires_at_second);
}

TEST_F(LifecycleTest, ASecondBeginStartsAfreshFromZeroConductance)
{
    neuron.begin(100, 10000.0);
    ASSERT_EQ(neuron.step({0.009, -1.0, -1.0}).values, Train{-1.0});

    neuron.begin(100, 10000.0);

    EXPECT_EQ(neuron.step({-1.0, 0.0001, -1.0}).values, Train{-1.0});
}

TEST_F(LifecycleTest, AStepOutsideARunReadsNothingAndGivesALoneTerminator)
{
    const StepOutput before_begin = step_reading_nothing();
    neuron.begin(100, 10000.0);
    neuron.finish();
    const StepOutput after_finish = step_reading_nothing();

    for (const StepOutput& output : {before_begin, after_finish}) {
        EXPECT_FALSE(output.out_is_null);
        EXPECT_EQ(output.count, 1);
        EXPECT_EQ(output.values, Train{END_OF_TRAIN});
    }
    EXPECT_EQ(neuron.check(two_spikes).status, INPUT_NOT_STARTED);
}

TEST_F(LifecycleTest, AStepAfterTheChannelCountChangedReadsNothingUntilTheNextBegin)
{
    neuron.begin(100, 10000.0);
    ASSERT_EQ(neuron.set("NumChannels", {3.0}), PROP_OK);
    ASSERT_EQ(neuron.set("SynapseStrength", {0.6, 1.0, 0.6, 1.0, 0.6, 1.0}), PROP_OK);

    const InputVerdict verdict = neuron.check({-1.0, -1.0, -1.0});
    EXPECT_EQ(verdict.status, INPUT_RESTART_NEEDED);
    EXPECT_EQ(step_reading_nothing().values, Train{END_OF_TRAIN});

    neuron.finish();
    neuron.begin(100, 10000.0);
    EXPECT_EQ(neuron.step({0.001, -1.0, -1.0, 0.002, -1.0}).values, fires_at_second);
}

TEST_F(LifecycleTest, AStepAfterTheChannelCountWasSetToItsOwnValueGoesOn)
{
    neuron.begin(100, 10000.0);
    ASSERT_EQ(neuron.set("NumChannels", {2.0}), PROP_OK);
    ASSERT_EQ(neuron.set("SynapseStrength", {0.6, 1.0, 0.6, 1.0}), PROP_OK);

    EXPECT_EQ(neuron.check(two_spikes).status, INPUT_OK);
    EXPECT_EQ(neuron.step(two_spikes).values, fires_at_second);
}

// A fresh channel table has time constants of 0; two spikes at one time
// would then decay by 0/0. Until SynapseStrength is set the step reads nothing.
TEST_F(LifecycleTest, AStepBeforeTheSynapsesOfANewTableAreSetReadsNothing)
{
    ASSERT_EQ(neuron.set("NumChannels", {2.0}), PROP_OK);
    neuron.begin(100, 10000.0);
    const Train same_time{0.001, -1.0, 0.001, -1.0};
    EXPECT_EQ(neuron.check(same_time).status, INPUT_NOT_CONFIGURED);
    EXPECT_EQ(neuron.step(same_time).values, Train{END_OF_TRAIN});

    ASSERT_EQ(neuron.set("SynapseStrength", {0.0, 1e-4, 0.0, 1e-4}), PROP_OK);
    EXPECT_EQ(neuron.check(same_time).status, INPUT_OK);
    EXPECT_EQ(neuron.step(same_time).values, Train{END_OF_TRAIN}) << "zero magnitudes never fire";
}

// A failure alone, with the allocations after it served, shows an array that
// was made but not released (the sanitizer build reports the leak).
const AllocationFailure::Span SPANS[] = {AllocationFailure::FROM_THERE_ON, AllocationFailure::THAT_ONE_ALONE};

TEST_F(LifecycleTest, ABeginWhoseRunArraysCannotBeMadeLeavesTheInstanceNotStarted)
{
    int allocations = 0;
    {
        AllocationFailure counting(-1);
        neuron.begin(100, 10000.0);
        allocations = counting.allocations();
    }
    ASSERT_GE(allocations, 1);
    for (AllocationFailure::Span span : SPANS) {
        for (int failing_allocation = 0; failing_allocation < allocations; ++failing_allocation) {
            SCOPED_TRACE(::testing::Message() << "allocation " << failing_allocation << " span " << span);
            neuron.begin(100, 10000.0);
            {
                AllocationFailure failing(failing_allocation, span);
                EXPECT_EQ(neuron.begin(100, 10000.0), 100);
            }

            EXPECT_EQ(neuron.check(two_spikes).status, INPUT_NOT_STARTED);
            EXPECT_EQ(step_reading_nothing().values, Train{END_OF_TRAIN});
        }
    }
    neuron.begin(100, 10000.0);
    EXPECT_EQ(neuron.step(two_spikes).values, fires_at_second);
}

TEST(CreateTest, GivesNoInstanceWhenAnyOfItsAllocationsFails)
{
    int allocations = 0;
    {
        AllocationFailure counting(-1);
        ShotNoiseNeuron neuron;
        ASSERT_TRUE(neuron.created());
        allocations = counting.allocations();
    }
    ASSERT_GE(allocations, 2);  // the state and its channel table

    for (AllocationFailure::Span span : SPANS) {
        for (int failing_allocation = 0; failing_allocation < allocations; ++failing_allocation) {
            AllocationFailure failing(failing_allocation, span);
            ShotNoiseNeuron neuron;

            EXPECT_FALSE(neuron.created()) << "allocation " << failing_allocation << " span " << span;
        }
    }
}

TEST(StepMemoryTest, AStepWhoseBlockCannotBeMadeStoresNullAndGivesZero)
{
    ShotNoiseNeuron neuron;
    neuron.begin(100, 10000.0);
    AllocationFailure failing(0);

    const StepOutput output = neuron.step({0.001, -1.0});

    EXPECT_TRUE(output.out_is_null);
    EXPECT_EQ(output.count, 0);
}

// The command turns the null block into an error, so the frame did not
// happen: a neuron that met the failure goes on like one that never saw it.
TEST(StepMemoryTest, AStepWhoseBlockCannotBeMadeLeavesTheRunAsItWas)
{
    ShotNoiseNeuron failed;
    ShotNoiseNeuron untouched;
    for (ShotNoiseNeuron* neuron : {&failed, &untouched}) {
        neuron->configure({0.6, 2e-3}, 1.0, 0.0);
        neuron->begin(100, 10000.0);
        ASSERT_EQ(neuron->step({0.009, -1.0}).values, Train{-1.0});
    }
    {
        AllocationFailure failing(0);
        ASSERT_TRUE(failed.step({0.001, -1.0}).out_is_null);
    }

    EXPECT_EQ(failed.step({0.0005, -1.0}).values, untouched.step({0.0005, -1.0}).values);
    EXPECT_EQ(failed.state().last_event_time, untouched.state().last_event_time);
    EXPECT_EQ(failed.state().channels[0].conductance, untouched.state().channels[0].conductance);
}
}  // namespace
