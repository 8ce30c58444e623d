// A population of M shot-noise neurons through its slots, against M single
// neurons each fed the trains its channels read, laid one after another in
// channel order: the same lists, neuron by neuron, frame by frame, for
// random wirings and every thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "models/population/population.h"
#include "models/spikesum/state.h"
#include "models/spikesum/neurons.h"
#include "tests/support/allocation_failure.h"

namespace {

// Drives a population of neurons and a set of single neurons through their descriptor slots and
// requires the same output from both. The main test draws random neurons for a Wiring, writes them
// as flat tables into the population and one by one into the singles, then feeds both sides the
// same random trains. Both sides carry their state from frame to frame, so each must see the same
// frames in the same order. Two smaller tests follow what failed allocations and changed
// properties do to the population.
constexpr double SAMPLE_RATE = 20000.0;
constexpr int32_t FRAME_SIZE = 200;
constexpr double FRAME_SECONDS = FRAME_SIZE / SAMPLE_RATE;
constexpr double INF = std::numeric_limits<double>::infinity();

// One model through the slots that a command would call.
class Handle {
public:
    // The descriptor member has no initializer, so its words are cleared before fill_slots writes
    // into it, and create is reached only through the filled slots. The instance may be null when
    // create fails, which is why the main test asserts on instance() before it goes on.
    Handle(FillSlots fill_slots, const std::string& argument)
    {
        clear_descriptor_words(&slots_);
        fill_slots(&slots_);
        instance_ = slots_.create(argument.c_str());
    }
    ~Handle() { slots_.destroy(instance_); }
    // A copy would hold the same instance, and both destructors would destroy it.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void* instance() const { return instance_; }

    // The slot gets a pointer and no length, so the caller must supply as many values as the
    // property takes: 20 for NumChannels of 20 neurons. The vector is taken by value because the
    // slot wants writable data, and an empty one grows to one element so that there is an element
    // to point at.
    int32_t set(const char* name, std::vector<double> value)
    {
        value.resize(std::max<std::size_t>(value.size(), 1));
        return slots_.property(instance_, name, value.data(), PROP_SET);
    }
    // Asks for the count first and sizes the buffer by it. The one element more keeps the pointer
    // valid when the count is 0, and is dropped again before returning.
    std::vector<double> get(const char* name)
    {
        double count = 0;
        EXPECT_EQ(slots_.property(instance_, name, &count, PROP_COUNT), PROP_OK) << name;
        std::vector<double> value(static_cast<std::size_t>(count) + 1);
        EXPECT_EQ(slots_.property(instance_, name, value.data(), PROP_GET), PROP_OK) << name;
        value.pop_back();
        return value;
    }
    int32_t ask(const char* name, int32_t op, double* answer)
    {
        return slots_.property(instance_, name, answer, op);
    }
    void begin() { slots_.begin(instance_, FRAME_SIZE, SAMPLE_RATE); }
    // The output block belongs to the caller once step returns, so it is copied into a vector and
    // released with free. count is the number of values in the list, terminators included. The
    // input is taken by value because the slot wants a pointer to writable data.
    std::vector<double> step(std::vector<double> input)
    {
        double* in = input.data();
        double* out = nullptr;
        const int32_t count = slots_.step(instance_, &in, &out);
        EXPECT_NE(out, nullptr);
        std::vector<double> list(out, out + count);
        std::free(out);
        return list;
    }

private:
    ModuleDescriptor slots_;
    void* instance_ = nullptr;
};

struct Neuron {
    std::vector<double> strength;  // magnitude, time constant, channel after channel
    double threshold;
    double dead_time;
    std::vector<int64_t> inputs;   // the train each channel reads, from 0
};

// One train of a frame: sorted times within the frame, sometimes none,
// sometimes ending on the frame's edge.
std::vector<double> random_train(std::mt19937_64& random)
{
    std::vector<double> train;
    const int spikes = static_cast<int>(random() % 6);
    std::uniform_real_distribution<double> time(0.0, FRAME_SECONDS);
    for (int k = 0; k < spikes; ++k) {
        train.push_back(time(random));
    }
    if (spikes > 0 && random() % 4 == 0) {
        // The distribution's range leaves out its upper end, so the edge time has to be put in by
        // hand. It replaces the last time drawn, and the sort below then keeps it last.
        train.back() = FRAME_SECONDS;
    }
    std::sort(train.begin(), train.end());
    return train;
}

struct Wiring {
    const char* name;
    bool shared_table;   // every neuron has the same channels
    bool given_inputs;   // Inputs set; otherwise the trains in channel order
    bool infinite_time_constants;
    int64_t threads;
};

const Wiring WIRINGS[] = {
    {"per-neuron tables, given inputs", false, true, false, 1},
    {"per-neuron tables, trains in order", false, false, false, 2},
    {"shared table, given inputs", true, true, false, 3},
    {"shared table, endless time constants", true, true, true, 4},
    {"per-neuron tables, endless time constants, in order", false, false, true, 1},
};

// Draws `count` neurons of 1 to 6 channels each. With given inputs a channel may read any of the
// `trains` trains, so one train can serve several channels and another none. Threshold and dead
// time are drawn per neuron even when the table is shared, and about a third of the dead times are
// 0.
std::vector<Neuron> random_neurons(std::mt19937_64& random, int64_t count, const Wiring& wiring, int64_t trains)
{
    std::uniform_real_distribution<double> magnitude(5e-9, 40e-9);
    std::uniform_real_distribution<double> time_constant(50e-6, 2e-3);
    const int32_t shared_channels = 1 + static_cast<int32_t>(random() % 6);
    std::vector<Neuron> neurons;
    int64_t next_train = 0;
    for (int64_t m = 0; m < count; ++m) {
        Neuron neuron;
        const int32_t channels = wiring.shared_table ? shared_channels : 1 + static_cast<int32_t>(random() % 6);
        for (int32_t c = 0; c < channels; ++c) {
            const bool endless = wiring.infinite_time_constants && random() % 3 == 0;
            neuron.strength.push_back(magnitude(random));
            neuron.strength.push_back(endless ? INF : time_constant(random));
            // Without given inputs the trains are numbered straight on across the neurons: after a
            // first neuron with 2 channels reading trains 0 and 1, a second with 3 channels reads
            // 2, 3 and 4.
            neuron.inputs.push_back(wiring.given_inputs ? static_cast<int64_t>(random() % trains) : next_train++);
        }
        neuron.threshold = magnitude(random) * 2;
        neuron.dead_time = random() % 3 == 0 ? 0.0 : 0.3e-3;
        neurons.push_back(neuron);
    }
    // Only the strengths become common; inputs, threshold and dead time stay each neuron's own.
    // The sizes agree because a shared table gave every neuron shared_channels channels.
    if (wiring.shared_table) {
        for (Neuron& neuron : neurons) {
            neuron.strength = neurons[0].strength;
        }
    }
    return neurons;
}

// Each train is closed by -1, an empty one too, so the number of terminators is the number of
// trains.
std::vector<double> joined(const std::vector<std::vector<double>>& trains)
{
    std::vector<double> list;
    for (const std::vector<double>& train : trains) {
        list.insert(list.end(), train.begin(), train.end());
        list.push_back(-1.0);
    }
    return list;
}

class NeuronPopulation : public ::testing::TestWithParam<int64_t> {};

TEST_P(NeuronPopulation, EachNeuronGivesTheBitsOfItsSingleNeuron)
{
    const int64_t count = GetParam();
    for (const Wiring& wiring : WIRINGS) {
        SCOPED_TRACE(wiring.name);
        // The seed depends only on the neuron count and the wiring's thread count, so a failing
        // case draws the same neurons and trains when it is run again.
        std::mt19937_64 random(static_cast<uint64_t>(count) * 7919u + wiring.threads);
        const int64_t trains_of_fibres = 1 + count * 2;
        std::vector<Neuron> neurons = random_neurons(random, count, wiring, trains_of_fibres);
        int64_t channels = 0;
        for (const Neuron& neuron : neurons) {
            channels += static_cast<int64_t>(neuron.inputs.size());
        }
        // In channel order each channel uses up a train of its own, so a frame needs as many
        // trains as there are channels. With given inputs the number is free: 5 neurons choose
        // among 11 trains.
        const int64_t trains = wiring.given_inputs ? trains_of_fibres : channels;

        Handle population(mdx::spikesum::NEURONS.fill_population_slots,
                          "neurons=" + std::to_string(count) + " threads=" + std::to_string(wiring.threads));
        ASSERT_NE(population.instance(), nullptr);
        std::vector<double> channel_counts, strength, thresholds, dead_times, inputs;
        for (const Neuron& neuron : neurons) {
            channel_counts.push_back(static_cast<double>(neuron.inputs.size()));
            strength.insert(strength.end(), neuron.strength.begin(), neuron.strength.end());
            thresholds.push_back(neuron.threshold);
            dead_times.push_back(neuron.dead_time);
            for (int64_t train : neuron.inputs) {
                // The property counts trains from 1, while Neuron::inputs counts them from 0.
                inputs.push_back(static_cast<double>(train + 1));
            }
        }
        // The channel counts go first because they fix how many values the next tables hold: two
        // strengths and one input for each channel. No length is passed, so strengths set before
        // the counts would be read by the old layout.
        ASSERT_EQ(population.set("NumChannels", channel_counts), PROP_OK);
        ASSERT_EQ(population.set("SynapseStrength", strength), PROP_OK);
        ASSERT_EQ(population.set("Threshold", thresholds), PROP_OK);
        ASSERT_EQ(population.set("dead_time", dead_times), PROP_OK);
        if (wiring.given_inputs) {
            ASSERT_EQ(population.set("Inputs", inputs), PROP_OK);
        }
        EXPECT_EQ(population.get("SynapseStrength"), strength);
        // When Inputs was not set, the list built above is 1, 2, 3 and so on, and the population
        // must report that order as its own default.
        EXPECT_EQ(population.get("Inputs"), inputs);

        std::vector<std::unique_ptr<Handle>> singles;
        for (const Neuron& neuron : neurons) {
            singles.push_back(std::make_unique<Handle>(mdx::spikesum::fill_slots, ""));
            Handle& single = *singles.back();
            ASSERT_EQ(single.set("NumChannels", {static_cast<double>(neuron.inputs.size())}), PROP_OK);
            ASSERT_EQ(single.set("SynapseStrength", neuron.strength), PROP_OK);
            ASSERT_EQ(single.set("Threshold", {neuron.threshold}), PROP_OK);
            ASSERT_EQ(single.set("dead_time", {neuron.dead_time}), PROP_OK);
            single.begin();
        }
        population.begin();

        for (int frame = 0; frame < 6; ++frame) {
            std::vector<std::vector<double>> frame_trains;
            for (int64_t t = 0; t < trains; ++t) {
                frame_trains.push_back(random_train(random));
            }
            std::vector<double> input = joined(frame_trains);
            ASSERT_EQ(population_input_check(population.instance(), input.data(),
                                             static_cast<int64_t>(input.size()))
                          .status,
                      INPUT_OK);
            std::vector<double> expected;
            // Each single gets a list made only of the trains its channels read, repeated where
            // two channels read the same one. Its output already ends in its terminator, so
            // appending the outputs in neuron order gives the list expected of the population.
            for (std::size_t m = 0; m < neurons.size(); ++m) {
                std::vector<std::vector<double>> read;
                for (int64_t train : neurons[m].inputs) {
                    read.push_back(frame_trains[static_cast<std::size_t>(train)]);
                }
                const std::vector<double> list = singles[m]->step(joined(read));
                expected.insert(expected.end(), list.begin(), list.end());
            }
            const std::vector<double> got = population.step(input);
            ASSERT_EQ(got.size(), expected.size()) << "frame " << frame;
            for (std::size_t k = 0; k < got.size(); ++k) {
                ASSERT_EQ(std::memcmp(&got[k], &expected[k], sizeof(double)), 0) << "frame " << frame << ", value " << k;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, NeuronPopulation, ::testing::Values(1, 2, 5, 17, 33, 50));

// Tables that cannot be made refuse the value with PROP_NO_MEMORY, and the
// population keeps what it had: here the default wiring, which reads three
// trains in order.
TEST(NeuronPopulationAllocation, PropertiesWithoutMemoryKeepWhatWasThere)
{
    Handle population(mdx::spikesum::NEURONS.fill_population_slots, "neurons=3");
    const struct {
        const char* name;
        std::vector<double> value;
    } cases[] = {
        {"Inputs", {4, 5, 6}},
        {"SynapseStrength", {1, 1e-3, 1, 1e-3, 1, 1e-3}},
        {"Threshold", {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The failure lasts for one pass of the loop, so the reads after the loop can allocate
        // again.
        AllocationFailure failure(0);
        EXPECT_EQ(population.set(c.name, c.value), PROP_NO_MEMORY);
    }
    // The refused values differ from the defaults, 4, 5, 6 against 1, 2, 3 and 1, 2, 3 against
    // 3e-8, so a table written in part would show here.
    EXPECT_EQ(population.get("Inputs"), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(population.get("Threshold"), (std::vector<double>{3e-8, 3e-8, 3e-8}));
}

// The check of every frame follows what each routine did to the neurons'
// runs.
TEST(NeuronPopulationCheck, EachRoutineThatChangesTheRunsChangesTheVerdict)
{
    Handle population(mdx::spikesum::NEURONS.fill_population_slots, "neurons=20 threads=2");
    // Forty empty trains. The 20 neurons start with one channel each and need only 20 of them, so
    // the spare ones are accepted; with two channels each they need all 40.
    const std::vector<double> input(40, -1.0);
    const auto status = [&] {
        return population_input_check(population.instance(), input.data(), static_cast<int64_t>(input.size())).status;
    };
    EXPECT_EQ(status(), INPUT_NOT_STARTED);
    population.begin();
    EXPECT_EQ(status(), INPUT_OK);
    population_finish(population.instance());
    EXPECT_EQ(status(), INPUT_NOT_STARTED);
    population.begin();
    ASSERT_EQ(population.set("NumChannels", std::vector<double>(20, 2.0)), PROP_OK);
    // New channel counts during a run ask for a new begin. After that begin the run still lacks
    // strengths for the new channels, and the verdict changes to say so.
    EXPECT_EQ(status(), INPUT_RESTART_NEEDED);
    population.begin();
    EXPECT_EQ(status(), INPUT_NOT_CONFIGURED);
    std::vector<double> strength;
    for (int channel = 0; channel < 40; ++channel) {
        strength.insert(strength.end(), {1e-8, 1e-3});
    }
    // Two values for each of the 40 channels, 80 in all. The run begun above becomes usable
    // without another begin.
    ASSERT_EQ(population.set("SynapseStrength", strength), PROP_OK);
    EXPECT_EQ(status(), INPUT_OK);
}

}  // namespace
