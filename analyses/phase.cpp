/*
 * Folds spike times onto one stimulus cycle through phase_of, then either sums them as unit
 * vectors or counts them in bins.
 */
#include "analyses/phase.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TWO_PI = 6.283185307179586476925286766559;

double phase_of(double frequency, double time)
{
    // At 4 Hz, 0.3125 s is 1.25 cycles and gives 0.25; floor also brings -0.25 cycles to 0.75.
    const double cycles = frequency * time;
    return cycles - std::floor(cycles);
}

}  // namespace

VectorStrength vector_strength(const Trains& trains, double frequency)
{
    const int64_t spikes = spike_count(trains);
    if (spikes == 0) {
        return VectorStrength{0, 1, NAN, 0};
    }
    double cosines = 0;
    double sines = 0;
    for (const Train& train : trains) {
        for (int64_t i = 0; i < train.count; ++i) {
            const double angle = TWO_PI * phase_of(frequency, train.times[i]);
            cosines += std::cos(angle);
            sines += std::sin(angle);
        }
    }
    const auto n = static_cast<double>(spikes);
    // Rounding could lift the ratio above 1, and the square root below relies on length not
    // exceeding n.
    const double strength = std::min(std::hypot(cosines, sines) / n, 1.0);
    const double length = n * strength;
    // One spike has strength 1, giving exp(sqrt(5) - 3), about 0.47.
    const double p_value = std::min(1.0, std::exp(std::sqrt(1 + 4 * n + 4 * (n * n - length * length)) - (1 + 2 * n)));
    const double turns = std::atan2(sines, cosines) / TWO_PI;
    // atan2 gives -0.5 to 0.5 turns; floor moves -0.25 to 0.75.
    return VectorStrength{strength, p_value, turns - std::floor(turns), spikes};
}

void period_histogram(const Trains& trains, double frequency, int64_t bins, double* counts, double* centres)
{
    std::fill(counts, counts + bins, 0.0);
    const auto width = static_cast<double>(bins);
    for (const Train& train : trains) {
        for (int64_t i = 0; i < train.count; ++i) {
            // A tiny negative cycle count rounds to phase 1, which would index past the last bin.
            const double index = std::min(std::floor(phase_of(frequency, train.times[i]) * width), width - 1);
            counts[static_cast<int64_t>(index)] += 1;
        }
    }
    for (int64_t k = 0; k < bins; ++k) {
        centres[k] = (static_cast<double>(k + 1) - 0.5) / width;
    }
}
