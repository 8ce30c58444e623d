// Plain reference versions of both generators, written straight from their
// algorithms with no care for speed, to hold the models to bit-exact results
// however the models are optimised. They draw from an IntegerSource.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/unit/generators/integer_sources.h"

struct ReferenceRefGen {
    explicit ReferenceRefGen(IntegerSource& source) : source(source) {}

    IntegerSource& source;
    int32_t frame_size = 0;
    double sample_period = 0.0;
    double threshold_left = 0.0;
    double dead_time = 0.00075;
    double fast_amplitude = 0.5;
    double slow_amplitude = 0.5;
    double fast_time_constant = 0.001;
    double slow_time_constant = 0.0125;
    double spont = 50.0;
    double fast_term = 0.0;
    double slow_term = 0.0;
    double fast_decay = 0.0;
    double slow_decay = 0.0;
    double time_since_spike = 0.0;
    int32_t repetition = 1;

    void begin(int32_t frame_size, double sample_rate);
    std::vector<double> step(const double* input);
};

struct ReferencePoissGen {
    explicit ReferencePoissGen(IntegerSource& source) : source(source) {}

    IntegerSource& source;
    int32_t frame_size = 0;
    double sample_period = 0.0;
    double threshold_left = 0.0;

    void begin(int32_t frame_size, double sample_rate);
    std::vector<double> step(const double* input);
};
