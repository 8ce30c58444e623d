// spikesum_batch(spike_in, N, para, tdres, dur[, dead_time]) for every
// front: the rules of its arguments, then a private shot-noise neuron run
// once over the whole input, as one frame spanning the experiment's
// duration.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "commands/argument.h"
#include "commands/front_words.h"

constexpr const char* BATCH_COMMAND = "spikesum_batch";
constexpr Argument BATCH_SPIKE_IN{1, "spike_in"};
constexpr Argument BATCH_CHANNELS{2, "N"};
constexpr Argument BATCH_PARA{3, "para"};
constexpr Argument BATCH_TDRES{4, "tdres"};
constexpr Argument BATCH_DUR{5, "dur"};
constexpr Argument BATCH_DEAD_TIME{6, "dead_time"};

// `N` a whole number from 1 to INT32_MAX.
Failure check_batch_channels(double channels);

// Whether `given` values hold the 2 x N of `para`.
bool holds_batch_para(int64_t given, double channels);

// The refusal of a `para` that is no real double array of 2 x N values;
// `got` says what came.
Failure refuse_batch_para(double channels, const char* got);

// A finite `tdres` above 0.
Failure check_batch_tdres(double tdres);

// A finite `dur` of at least 0 that spans at most INT32_MAX samples of
// `tdres`; the frame size is floor(dur / tdres + 0.5).
Failure check_batch_duration(double dur, double tdres, int32_t* frame_size);

// The arguments once every check has passed.
struct BatchRun {
    const double* spikes;  // N trains, each ended by a negative value
    int64_t spike_count;
    double channels;
    const double* para;    // magnitude and time constant of each channel in turn
    int32_t frame_size;
    double sample_rate;
    double dead_time;
};

// What the run gives: the output spike times, -1 last, in a block freed
// with std::free, and the warnings met on the way, in their order.
struct BatchResult {
    std::unique_ptr<double, decltype(&std::free)> block{nullptr, std::free};
    int32_t count = 0;
    Warning warnings[4];
    int warning_count = 0;
};

Failure run_batch(const FrontWords& words, const BatchRun& run, BatchResult* result);
