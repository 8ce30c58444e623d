// The model against the plain reference of its step, bit for bit, on seeded
// random frames: several channels, ties across channels and within a train,
// every kind of terminator, with and without dead time.
#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "reference_step.h"
#include "shot_noise_neuron.h"

namespace {
constexpr int32_t FRAME_SIZE = 50;
constexpr double SAMPLE_RATE = 10000.0;
// Spike times fall on a grid much coarser than a double's resolution, so
// equal times on different channels are common.
constexpr int GRID_POINTS = 25;
constexpr double GRID_STEP = 2e-4;

struct RandomCase {
    std::vector<ReferenceChannel> channels;
    double threshold;
    double dead_time;
    int frames;
};

template <typename T>
T pick(std::mt19937& random, const std::vector<T>& choices)
{
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

RandomCase draw_case(std::mt19937& random)
{
    RandomCase c;
    const int channels = std::uniform_int_distribution<int>(1, 8)(random);
    std::uniform_real_distribution<double> magnitude(0.05, 0.8);
    for (int channel = 0; channel < channels; ++channel) {
        c.channels.push_back({magnitude(random), pick<double>(random, {5e-5, 1e-4, 3e-4, 1e-3, 1e-2})});
    }
    c.threshold = 1.0;
    c.dead_time = pick<double>(random, {0.0, 0.0, GRID_STEP, 3 * GRID_STEP, 1e-3, 7e-3});
    c.frames = std::uniform_int_distribution<int>(1, 6)(random);
    return c;
}

// The N trains of one frame, each ended by some negative value, and a
// spike-like value after them that the step must not read.
std::vector<double> draw_frame(std::mt19937& random, std::size_t channels)
{
    std::uniform_int_distribution<int> spikes(0, 12);
    std::uniform_int_distribution<int> grid(0, GRID_POINTS - 1);
    const std::vector<double> terminators = {-1.0, -1.0, -0.5, -1e-300, -std::numeric_limits<double>::infinity()};
    std::vector<double> frame;
    for (std::size_t channel = 0; channel < channels; ++channel) {
        std::vector<int> points(static_cast<std::size_t>(spikes(random)));
        for (int& point : points) {
            point = grid(random);
        }
        std::sort(points.begin(), points.end());
        for (int point : points) {
            frame.push_back(point * GRID_STEP);
        }
        frame.push_back(pick(random, terminators));
    }
    frame.push_back(GRID_STEP);
    return frame;
}

void configure(ShotNoiseNeuron& neuron, const RandomCase& c)
{
    std::vector<double> strengths;
    for (const ReferenceChannel& channel : c.channels) {
        strengths.push_back(channel.magnitude);
        strengths.push_back(channel.time_constant);
    }
    neuron.configure(strengths, c.threshold, c.dead_time);
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The spike times alone show a rounding difference only where it flips a
// threshold test, so the state carried to the next frame is compared too.
std::vector<double> carried_state(const mdx::spikesum::ShotNoiseState& state)
{
    std::vector<double> values = {state.total_conductance, state.last_event_time, state.last_spike_time};
    for (int32_t channel = 0; channel < state.num_channels; ++channel) {
        values.push_back(state.channels[channel].conductance);
    }
    return values;
}

std::vector<double> carried_state(const ReferenceNeuron& reference)
{
    std::vector<double> values = {reference.total_conductance(), reference.last_event_time(),
                                  reference.last_spike_time()};
    values.insert(values.end(), reference.conductances().begin(), reference.conductances().end());
    return values;
}

// Runs the model and the reference over the case's frames, drawn from
// `random`, and adds the model's output spikes to `output_spikes`.
void expect_same_run(const RandomCase& c, std::mt19937& random, int& output_spikes)
{
    ShotNoiseNeuron neuron;
    configure(neuron, c);
    ReferenceNeuron reference(c.channels, c.threshold, c.dead_time);
    neuron.begin(FRAME_SIZE, SAMPLE_RATE);
    reference.begin(FRAME_SIZE, SAMPLE_RATE);

    for (int frame = 0; frame < c.frames; ++frame) {
        const std::vector<double> input = draw_frame(random, c.channels.size());
        const std::vector<double> expected = reference.step(input);
        const StepOutput output = neuron.step(input);

        ASSERT_TRUE(same_bits(output.values, expected))
            << "frame " << frame << ": " << ::testing::PrintToString(output.values) << " instead of "
            << ::testing::PrintToString(expected);
        ASSERT_TRUE(same_bits(carried_state(neuron.state()), carried_state(reference)))
            << "frame " << frame << ": " << ::testing::PrintToString(carried_state(neuron.state()))
            << " instead of " << ::testing::PrintToString(carried_state(reference));
        output_spikes += output.count - 1;
    }
}

TEST(ReferenceTest, ModelMatchesTheReferenceBitForBitOnRandomFrames)
{
    std::mt19937 random(20240611);
    int output_spikes = 0;
    for (int case_index = 0; case_index < 400; ++case_index) {
        const RandomCase c = draw_case(random);
        SCOPED_TRACE(::testing::Message() << "case " << case_index);
        ASSERT_NO_FATAL_FAILURE(expect_same_run(c, random, output_spikes));
    }
    // The cases must exercise firing, not only silence.
    EXPECT_GT(output_spikes, 1000);
}

// Channels that never decay (time constant Inf) beside channels that do:
// what they sum up lasts until the neuron fires.
TEST(ReferenceTest, InfiniteTimeConstantsMatchTheReferenceBitForBit)
{
    std::mt19937 random(20250107);
    int output_spikes = 0;
    for (int case_index = 0; case_index < 200; ++case_index) {
        RandomCase c = draw_case(random);
        for (ReferenceChannel& channel : c.channels) {
            if (std::uniform_int_distribution<int>(0, 1)(random) == 1) {
                channel.time_constant = std::numeric_limits<double>::infinity();
            }
        }
        c.channels.front().time_constant = std::numeric_limits<double>::infinity();
        c.threshold = 2.5;
        SCOPED_TRACE(::testing::Message() << "case " << case_index);
        ASSERT_NO_FATAL_FAILURE(expect_same_run(c, random, output_spikes));
    }
    EXPECT_GT(output_spikes, 500);
}

// Each row makes sure of what the draws above leave to chance: every channel
// count with and without dead time, time constants shared by all channels
// (a tuned decay may treat that case apart), interleaved in groups or all
// different, and frames whose times, distances and dead times are exact in
// binary, so that spikes land exactly on the dead-time boundary and sums
// exactly on the threshold.
enum Timing { DYADIC, DECIMAL };
enum TimeConstants { SHARED, GROUPED, DISTINCT };

struct Regime {
    const char* name;
    Timing timing;
    TimeConstants time_constants;
};

void PrintTo(const Regime& regime, std::ostream* os)
{
    *os << regime.name;
}

// Spike times are whole multiples of the grid step, below one frame.
constexpr int POINTS_PER_FRAME = 32;

struct Clock {
    int32_t frame_size;
    double sample_rate;

    double frame_duration() const { return frame_size / sample_rate; }
    double grid_step() const { return frame_duration() / POINTS_PER_FRAME; }
};

Clock draw_clock(std::mt19937& random, Timing timing)
{
    if (timing == DYADIC) {
        return {pick<int32_t>(random, {16, 64, 256}), pick<double>(random, {1024.0, 4096.0, 16384.0})};
    }
    // Frame sizes of every kind, so that 1 / rate x size and size / rate,
    // which round apart for many of them, are told from each other.
    return {std::uniform_int_distribution<int32_t>(20, 500)(random),
            pick<double>(random, {8000.0, 10000.0, 12345.0, 22050.0, 44100.0, 48000.0})};
}

RandomCase draw_regime_case(std::mt19937& random, const Regime& regime, const Clock& clock, int channels,
                            bool with_dead_time)
{
    std::uniform_real_distribution<double> frames(0.05, 3.0);
    const double frame = clock.frame_duration();
    const double shared = frames(random) * frame;
    const double groups[] = {frames(random) * frame, frames(random) * frame};
    std::uniform_real_distribution<double> magnitude(0.05, 0.8);
    RandomCase c;
    for (int channel = 0; channel < channels; ++channel) {
        double time_constant = frames(random) * frame;
        if (regime.time_constants == SHARED) {
            time_constant = shared;
        } else if (regime.time_constants == GROUPED) {
            time_constant = groups[std::uniform_int_distribution<int>(0, 1)(random)];
        }
        const double step = regime.timing == DYADIC ? pick<double>(random, {0.25, 0.5, 0.75, 1.0}) : magnitude(random);
        c.channels.push_back({step, time_constant});
    }
    c.threshold = 1.0;
    const double dead_steps = regime.timing == DYADIC ? pick<double>(random, {1.0, 3.0, 8.0, 40.0})
                                                      : pick<double>(random, {0.7, 3.0, 8.3, 40.0});
    c.dead_time = with_dead_time ? dead_steps * clock.grid_step() : 0.0;
    c.frames = 8;
    return c;
}

// The N trains of one frame and nothing after them, so that the sanitizer
// build sees any read past the last terminator.
std::vector<double> draw_clocked_frame(std::mt19937& random, std::size_t channels, const Clock& clock)
{
    std::uniform_int_distribution<int> spikes(0, 10);
    std::uniform_int_distribution<int> grid(0, POINTS_PER_FRAME - 1);
    const std::vector<double> terminators = {-1.0, -1.0, -1.0, -0.5, -std::numeric_limits<double>::infinity()};
    std::vector<double> frame;
    for (std::size_t channel = 0; channel < channels; ++channel) {
        std::vector<int> points(static_cast<std::size_t>(spikes(random)));
        for (int& point : points) {
            point = grid(random);
        }
        std::sort(points.begin(), points.end());
        for (int point : points) {
            frame.push_back(point * clock.grid_step());
        }
        frame.push_back(pick(random, terminators));
    }
    return frame;
}

class RegimeTest : public ::testing::TestWithParam<Regime> {};

TEST_P(RegimeTest, ModelMatchesTheReferenceForEveryChannelCountWithAndWithoutDeadTime)
{
    const Regime& regime = GetParam();
    std::mt19937 random(100u * static_cast<unsigned>(regime.timing) + static_cast<unsigned>(regime.time_constants));
    int output_spikes = 0;
    for (int case_index = 0; case_index < 160; ++case_index) {
        const int channels = case_index % 8 + 1;
        const bool with_dead_time = case_index / 8 % 2 == 1;
        Clock clock = draw_clock(random, regime.timing);
        const RandomCase c = draw_regime_case(random, regime, clock, channels, with_dead_time);
        ShotNoiseNeuron neuron;
        configure(neuron, c);
        ReferenceNeuron reference(c.channels, c.threshold, c.dead_time);
        neuron.begin(clock.frame_size, clock.sample_rate);
        reference.begin(clock.frame_size, clock.sample_rate);

        for (int frame = 0; frame < c.frames; ++frame) {
            // Now and then a fresh run, with frames of another length.
            if (frame > 0 && std::uniform_int_distribution<int>(0, 5)(random) == 0) {
                clock = draw_clock(random, regime.timing);
                neuron.begin(clock.frame_size, clock.sample_rate);
                reference.begin(clock.frame_size, clock.sample_rate);
            }
            const std::vector<double> input = draw_clocked_frame(random, c.channels.size(), clock);
            const std::vector<double> untouched = input;
            SCOPED_TRACE(::testing::Message() << "case " << case_index << ", frame " << frame);
            const InputVerdict verdict = neuron.check(input);
            ASSERT_EQ(verdict.status, INPUT_OK);
            ASSERT_EQ(verdict.expected, static_cast<int64_t>(input.size()));
            const std::vector<double> expected = reference.step(input);
            const StepOutput output = neuron.step(input);

            ASSERT_TRUE(same_bits(output.values, expected))
                << ::testing::PrintToString(output.values) << " instead of " << ::testing::PrintToString(expected);
            ASSERT_TRUE(same_bits(carried_state(neuron.state()), carried_state(reference)))
                << ::testing::PrintToString(carried_state(neuron.state())) << " instead of "
                << ::testing::PrintToString(carried_state(reference));
            ASSERT_TRUE(same_bits(input, untouched));
            output_spikes += output.count - 1;
        }
    }
    EXPECT_GT(output_spikes, 500);
}

INSTANTIATE_TEST_SUITE_P(Regimes, RegimeTest,
                         ::testing::Values(Regime{"exact_times_shared_time_constant", DYADIC, SHARED},
                                           Regime{"exact_times_grouped_time_constants", DYADIC, GROUPED},
                                           Regime{"exact_times_distinct_time_constants", DYADIC, DISTINCT},
                                           Regime{"decimal_times_shared_time_constant", DECIMAL, SHARED},
                                           Regime{"decimal_times_grouped_time_constants", DECIMAL, GROUPED},
                                           Regime{"decimal_times_distinct_time_constants", DECIMAL, DISTINCT}),
                         [](const ::testing::TestParamInfo<Regime>& info) { return info.param.name; });
}  // namespace
