// Statistics of long runs on the generators' own seeded streams. The bounds
// are several standard errors wide, so another good generator passes too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "models/model_table.h"
#include "tests/unit/generators/generator_harness.h"

namespace {

// Spike times of `frames` frames of a constant rate, in seconds from the
// start of the run: the trains of a step follow each other in time.
std::vector<double> run_spike_times(Generator& generator, int32_t frame_size, double sample_rate, double rate,
                                    int frames)
{
    const std::vector<double> rates(frame_size, rate);
    const double frame_duration = frame_size / sample_rate;
    std::vector<double> times;
    int64_t trains_done = 0;
    generator.begin(frame_size, sample_rate);
    for (int frame = 0; frame < frames; ++frame) {
        for (const auto& train : split_trains(generator.step(rates).values)) {
            for (const double t : train) {
                times.push_back(static_cast<double>(trains_done) * frame_duration + t);
            }
            ++trains_done;
        }
    }
    return times;
}

std::vector<double> intervals_of(const std::vector<double>& times)
{
    std::vector<double> intervals;
    for (std::size_t i = 1; i < times.size(); ++i) {
        intervals.push_back(times[i] - times[i - 1]);
    }
    return intervals;
}

double mean_of(const std::vector<double>& values)
{
    double sum = 0.0;
    for (const double v : values) {
        sum += v;
    }
    return sum / static_cast<double>(values.size());
}

double coefficient_of_variation(const std::vector<double>& values)
{
    const double mean = mean_of(values);
    double squares = 0.0;
    for (const double v : values) {
        squares += (v - mean) * (v - mean);
    }
    return std::sqrt(squares / static_cast<double>(values.size() - 1)) / mean;
}

TEST(PoissGenStatistics, ConstantRateGivesAPoissonProcess)
{
    constexpr double RATE = 200.0;
    constexpr double DURATION = 100.0;
    Generator generator(mdx::poissgen::fill_slots, "seed=1");
    const std::vector<double> times = run_spike_times(generator, 1000, 10000.0, RATE, 1000);

    // 20000 expected, standard deviation 141.
    EXPECT_NEAR(static_cast<double>(times.size()), RATE * DURATION, 0.04 * RATE * DURATION);
    EXPECT_NEAR(coefficient_of_variation(intervals_of(times)), 1.0, 0.05);
}

// Mean interval of the continuous process: dead time, then the hazard
// rate * (1 - a_f exp(-s / tau_f) - a_s exp(-s / tau_s)) at s past it.
double predicted_refractory_rate(double rate)
{
    constexpr double DEAD_TIME = 0.00075;
    constexpr double FAST_AMPLITUDE = 0.5, FAST_TIME_CONSTANT = 0.001;
    constexpr double SLOW_AMPLITUDE = 0.5, SLOW_TIME_CONSTANT = 0.0125;
    constexpr double STEP = 1e-7;
    auto integrated_hazard = [rate](double s) {
        return rate * (s - FAST_AMPLITUDE * FAST_TIME_CONSTANT * (1 - std::exp(-s / FAST_TIME_CONSTANT)) -
                       SLOW_AMPLITUDE * SLOW_TIME_CONSTANT * (1 - std::exp(-s / SLOW_TIME_CONSTANT)));
    };
    double surviving_time = 0.0;
    double previous = 1.0;
    for (double s = STEP; previous > 1e-14; s += STEP) {
        const double survival = std::exp(-integrated_hazard(s));
        surviving_time += 0.5 * (previous + survival) * STEP;
        previous = survival;
    }
    return 1.0 / (DEAD_TIME + surviving_time);
}

TEST(RefGenStatistics, MeanRateFollowsTheDeadTimeAndTheRecovery)
{
    for (const double rate : {200.0, 1000.0, 5000.0}) {
        SCOPED_TRACE(rate);
        constexpr double DURATION = 100.0;
        Generator generator(mdx::refgen::fill_slots, "seed=2");
        const std::vector<double> times = run_spike_times(generator, 1000, 50000.0, rate, 5000);
        const double measured = static_cast<double>(times.size()) / DURATION;
        const double predicted = predicted_refractory_rate(rate);
        EXPECT_NEAR(measured / predicted, 1.0, 0.03) << measured << " against " << predicted;
        EXPECT_LT(coefficient_of_variation(intervals_of(times)), 1.0);
    }
}

TEST(RefGenStatistics, NoIntervalIsShorterThanTheDeadTime)
{
    // Several trains per step and many frames, so intervals cross both.
    constexpr double DEAD_TIME = 0.00075;
    Generator generator(mdx::refgen::fill_slots, "seed=3");
    double repetition = 3.0;
    ASSERT_EQ(generator.property("Repetition", &repetition, PROP_SET), PROP_OK);
    const std::vector<double> intervals = intervals_of(run_spike_times(generator, 250, 100000.0, 1e6, 400));

    ASSERT_GT(intervals.size(), 1000u);
    double shortest = intervals[0];
    for (const double interval : intervals) {
        shortest = std::min(shortest, interval);
    }
    EXPECT_GT(shortest, DEAD_TIME - 1e-12);
    // So strong a drive fires soon after the dead time ends.
    EXPECT_LT(shortest, DEAD_TIME + 1e-4);
}

}  // namespace
