// Spikes against the cycle of a periodic stimulus: each spike at time t is
// at the phase frequency * t modulo 1, in cycles, all trains pooled. The
// phase is taken before any angle, so that a late spike keeps its precision.
#pragma once

#include <cstdint>

#include "analyses/trains.h"

struct VectorStrength {
    double strength;  // length of the mean unit vector, 0 to 1
    double p_value;   // Rayleigh test, Zar's approximation
    double phase;     // mean phase in cycles, 0 to 1; NaN without spikes
    int64_t spikes;   // spikes pooled
};

// The vector strength of the spikes at `frequency` Hz: without spikes,
// strength 0, p_value 1 and phase NaN.
VectorStrength vector_strength(const Trains& trains, double frequency);

// The spikes counted by phase in `bins` equal bins of the cycle, and the
// bins' centres in cycles.
void period_histogram(const Trains& trains, double frequency, int64_t bins, double* counts, double* centres);
