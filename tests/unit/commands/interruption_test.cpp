// An interrupt request stops every model's step where it is asked first,
// and the step call of the fronts drops the frame, ends the run and turns
// the request into its error once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

#include "commands/interruption.h"
#include "commands/model_opening.h"
#include "commands/step_call.h"
#include "models/model_table.h"
#include "module/build_descriptor.h"
#include "module/interrupt_request.h"

namespace {

constexpr FrontWords HOST{"module", "mdx_begin", "mdx_finish"};
constexpr int32_t FRAME = 20000;

struct Case {
    const char* label;
    const char* model;
    const char* argument;
    std::vector<double> input;  // one frame that gives spikes
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.label;
}

// Two channels whose spikes alternate, too far apart to add up, for more
// than a request's few thousand updates; then one spike of both at once,
// which fires the neuron.
std::vector<double> trains_of_two_channels()
{
    std::vector<double> trains;
    for (int channel = 0; channel < 2; ++channel) {
        for (int k = 0; k < 3000; ++k) {
            trains.push_back((2 * k + channel) * 2e-5);
        }
        trains.push_back(0.15);
        trains.push_back(-1);
    }
    return trains;
}

const Case CASES[] = {
    {"poisson_generator", "poissgen", "seed=1", std::vector<double>(FRAME, 2000.0)},
    {"poisson_population", "poissgen", "seed=1 fibres=64 threads=2", std::vector<double>(FRAME, 2000.0)},
    {"refractory_generator", "refgen", "seed=1", std::vector<double>(FRAME, 2000.0)},
    {"refractory_population", "refgen", "seed=1 fibres=64 threads=2", std::vector<double>(FRAME, 2000.0)},
    {"neuron", "spikesum", nullptr, trains_of_two_channels()},
};

// A model of a case, started on frames of FRAME samples at 100 kHz.
class StartedModel {
public:
    explicit StartedModel(const Case& c)
    {
        const char* argument = c.argument;
        const std::size_t length = argument == nullptr ? 0 : std::strlen(argument);
        EXPECT_FALSE(open_model(*find_model(c.model), argument, length, &opened_));
        ModuleDescriptor& model = descriptor();
        if (model.property != nullptr && std::strcmp(c.model, "spikesum") == 0) {
            double channels = 2;
            double threshold = 1;
            double strengths[] = {0.6, 1e-7, 0.6, 1e-7};
            model.property(model.instance, "NumChannels", &channels, PROP_SET);
            model.property(model.instance, "Threshold", &threshold, PROP_SET);
            model.property(model.instance, "SynapseStrength", strengths, PROP_SET);
        }
        model.begin(model.instance, FRAME, 1e5);
    }
    ~StartedModel() { release_descriptor(opened_.descriptor); }

    ModuleDescriptor& descriptor() { return *opened_.descriptor; }

    InputVerdict check(const std::vector<double>& input) const
    {
        return opened_.input_check(opened_.descriptor->instance, input.data(), static_cast<int64_t>(input.size()));
    }

    // The spike times of one step, or none when it gave no block.
    std::vector<double> spikes_of_step(const std::vector<double>& input)
    {
        double* in = const_cast<double*>(input.data());
        double* out = nullptr;
        const int32_t count = descriptor().step(descriptor().instance, &in, &out);
        std::vector<double> spikes;
        for (int32_t k = 0; out != nullptr && k < count; ++k) {
            if (out[k] >= 0) {
                spikes.push_back(out[k]);
            }
        }
        std::free(out);
        return spikes;
    }

private:
    OpenedModel opened_;
};

class InterruptedStep : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { clear_interrupt(); }
};

TEST_P(InterruptedStep, StopsBeforeAnySpike)
{
    const Case& c = GetParam();
    StartedModel model(c);
    ASSERT_EQ(model.check(c.input).status, INPUT_OK);
    ASSERT_FALSE(model.spikes_of_step(c.input).empty()) << "the frame must give spikes when not interrupted";

    raise_interrupt();
    EXPECT_TRUE(model.spikes_of_step(c.input).empty());
    clear_interrupt();
}

TEST_P(InterruptedStep, IsTheStepCallsErrorOnce)
{
    const Case& c = GetParam();
    StartedModel model(c);
    const bool own_block = find_model(c.model)->steps_return_own_block;
    std::vector<double> buffer(c.input.size());
    SteppedFrame whole;
    EXPECT_FALSE(call_step(HOST, model.descriptor(), own_block, const_cast<double*>(c.input.data()), buffer.data(),
                           &whole));
    EXPECT_FALSE(whole.interrupted);
    EXPECT_EQ(model.check(c.input).status, INPUT_OK) << "an uninterrupted step leaves the run as it was";

    raise_interrupt();
    SteppedFrame dropped;
    const Failure failure = call_step(HOST, model.descriptor(), own_block, const_cast<double*>(c.input.data()),
                                      buffer.data(), &dropped);
    EXPECT_STREQ(failure.identifier, "mdx:step:interrupted");
    EXPECT_TRUE(dropped.interrupted);
    EXPECT_EQ(dropped.block, nullptr);
    EXPECT_FALSE(interrupt_requested()) << "one interrupt is one error";
}

INSTANTIATE_TEST_SUITE_P(EveryModel, InterruptedStep, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(InterruptedStep, FinishesTheNeuronsRun)
{
    StartedModel neuron(CASES[4]);
    raise_interrupt();
    neuron.spikes_of_step(CASES[4].input);
    EXPECT_TRUE(end_interrupted_step(HOST, neuron.descriptor()));
    EXPECT_EQ(neuron.check(CASES[4].input).status, INPUT_NOT_STARTED);
}

TEST(InterruptedBatch, IsTheBatchCommandsErrorOnce)
{
    EXPECT_FALSE(end_interrupted_batch());
    raise_interrupt();
    EXPECT_STREQ(end_interrupted_batch().identifier, "mdx:spikesum_batch:interrupted");
    EXPECT_FALSE(interrupt_requested());
}

}  // namespace

namespace {

// A request that the loops' questions raise from the `raised_from`-th on.
int questions = 0;
int raised_from = 0;

int counted_request()
{
    return ++questions >= raised_from ? 1 : 0;
}

void no_change() {}

const InterruptSource COUNTED{counted_request, no_change, no_change};

constexpr int32_t STRETCHES = 4;
constexpr int32_t LONG_FRAME = STRETCHES * INTERRUPT_POLL_STEP;

struct LongCase {
    const char* label;
    const char* model;
    const char* argument;
};

void PrintTo(const LongCase& c, std::ostream* out)
{
    *out << c.label;
}

const LongCase LONG_CASES[] = {
    {"poisson_generator", "poissgen", "seed=1"},
    {"poisson_lanes", "poissgen", "seed=1 fibres=16"},
    {"refractory_generator", "refgen", "seed=1"},
    {"refractory_lanes", "refgen", "seed=1 fibres=16"},
};

// The last spike time of one step of `c` over LONG_FRAME samples, or -1
// when the step gave no block, with the request raised from the
// `from`-th question on.
double last_spike_with_request_from(const LongCase& c, int from)
{
    OpenedModel opened;
    EXPECT_FALSE(open_model(*find_model(c.model), c.argument, std::strlen(c.argument), &opened));
    ModuleDescriptor& model = *opened.descriptor;
    model.begin(model.instance, LONG_FRAME, 1e5);
    std::vector<double> rates(LONG_FRAME, 5000.0);
    double* in = rates.data();
    double* out = nullptr;
    questions = 0;
    raised_from = from;
    take_interrupts_from(&COUNTED);
    const int32_t count = model.step(model.instance, &in, &out);
    take_interrupts_from(nullptr);
    double last = -1;
    for (int32_t k = 0; out != nullptr && k < count; ++k) {
        last = std::max(last, out[k]);
    }
    std::free(out);
    release_descriptor(opened.descriptor);
    return last;
}

class LongStep : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongStep, AsksAgainAfterEveryStretchOfSamples)
{
    const double frame_duration = LONG_FRAME / 1e5;
    const double last_whole = last_spike_with_request_from(GetParam(), 1000000);
    ASSERT_GT(last_whole, frame_duration * (STRETCHES - 1) / STRETCHES) << "the frame must give spikes to its end";
    // The third question comes at the latest after two stretches (a
    // population asks once more before its lanes start).
    EXPECT_LT(last_spike_with_request_from(GetParam(), 3), frame_duration * (STRETCHES - 1) / STRETCHES);
}

INSTANTIATE_TEST_SUITE_P(Generators, LongStep, ::testing::ValuesIn(LONG_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
