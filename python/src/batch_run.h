// spikesum_batch without a host: a private shot-noise neuron run once over a
// whole input, as one frame spanning the experiment's duration, with the
// plug-in's checks and identifiers.
#pragma once

#include <cstdint>
#include <vector>

#include "python/src/model_instance.h"
#include "python/src/outcome.h"

struct BatchInput {
    const double* spikes;  // spike_in: N trains, each ended by a negative value
    int64_t spike_count;
    double channels;       // N
    const double* para;    // magnitude and time constant of each channel in turn
    int64_t para_count;
    double tdres;          // seconds per sample
    double dur;            // seconds
    double dead_time;      // seconds
};

// Runs the batch; the output spike times, -1 last, go to `output`, and the
// warnings met on the way to `warnings`.
Outcome run_spikesum_batch(const BatchInput& input, StepOutput* output, std::vector<Outcome>* warnings);
