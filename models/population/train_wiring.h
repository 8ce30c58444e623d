// Which train of a step's input each channel of a population of trains
// reads (the Inputs property), and where those trains lie in one frame.
// Channels are counted across the whole population: instance 1's first,
// then instance 2's, and so on.
#pragma once

#include <cstdint>

#include "module/input_check.h"

struct Population;

struct TrainWiring {
    int64_t channels;               // S: the channels of all instances together
    int64_t* channel_starts;        // K + 1: instance k's channels are channel_starts[k] up to channel_starts[k + 1]
    int64_t* inputs;                // S train indices from 0, or null: channel c reads train c
    int64_t trains_read;            // trains the input must hold: S, or the largest index + 1
    char* read;                     // with inputs, by train: whether a channel reads it
    const double** train_starts;    // by train, where it starts in the frame being stepped; one slot more for find_trains
    const double** channel_trains;  // with inputs, by channel: the train it reads in that frame
};

// The largest train index Inputs takes: no frame holds more trains.
constexpr int64_t MAX_TRAIN_INDEX = INT32_MAX;

// Counts every instance's channels afresh and goes back to the default
// wiring (no Inputs). False when the tables cannot be made: the wiring is
// then empty, and the population's step reads nothing.
bool wire_channels(Population& population);

// Frees every table of the wiring.
void release_wiring(TrainWiring& wiring);

// Takes S values, each a whole number from 1 to MAX_TRAIN_INDEX: the train
// that each channel reads. PROP_REFUSED for any other value,
// PROP_NO_MEMORY when the tables cannot be made; the wiring is then
// unchanged.
int32_t set_inputs(TrainWiring& wiring, const double* values);

// The trains each channel reads, written as S values counted from 1.
void get_inputs(const TrainWiring& wiring, double* values);

// Whether an input of `available` doubles at `data` holds every train a
// channel reads, ended by a negative value, each one read finite and not
// going back in time. Trains no channel reads are passed over unchecked.
InputVerdict check_wired_trains(const TrainWiring& wiring, const double* data, int64_t available);

// Notes where each train a channel reads starts in an input that
// check_wired_trains has passed.
void find_trains(TrainWiring& wiring, const double* input);

// Where the trains of channels `first` to `last` (one past) start in the
// input find_trains was given: channel_trains(...)[c - first] is channel
// c's. Chunks of instances call it at once for channels of their own.
const double* const* channel_trains(TrainWiring& wiring, int64_t first, int64_t last);
