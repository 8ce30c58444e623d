// The slot routines of a population: K instances of one model in one
// handle, over any PopulationModel. The instance is a Population.
//
// The argument text takes the words of loader_words.h. A generator's
// fibre k (from 1) draws the stream of a single generator created with
// "seed=<s + k - 1>", or, without a seed, a stream of its own. A
// generator of one fibre runs every routine as the single generator's own.
//
// Rates: with K > 1 the step reads either one column of `frame_size` rates
// shared by every fibre, or K columns, one per fibre, as the input shape
// (population_input_shape) last said; shared until then.
//
// Trains: the step reads a list of trains, each ended by a negative value;
// each instance's channels read the trains that Inputs names (by default
// the trains in channel order, instance 1's channels first), and instance k
// steps as its single step would on those trains, in channel order.
//
// Output: one list, instance 1's trains first, then instance 2's, and so
// on, each train ended by END_OF_TRAIN, in one module-made block.
#pragma once

#include <cstdint>

#include "module/input_check.h"

struct PopulationModel;

// Null when the record, a fibre or a worker cannot be made.
void* population_create(const PopulationModel& model, const char* argument);
int32_t population_destroy(void* instance);

// Begins every instance. The population has a run only when every instance
// started one (models of rates: with the frame size, sample period and
// number of trains of instance 1, which lane blocks share): it then returns
// what instance 1's begin returned, else 0, and its input check answers
// INPUT_NOT_STARTED naming the first instance that did not.
int32_t population_begin(void* instance, int32_t frame_size, double sample_rate);

// One frame of every instance, split across the population's threads,
// which call nothing but the model's step of many instances. A list that
// cannot grow, or an output that cannot be made, stores null and returns
// 0: no part of the frame is given, and the instances of every block that
// did not finish keep the state they had before the frame (a generator's
// random stream may have moved on).
int32_t population_step(void* instance, double** in, double** out);
int32_t population_finish(void* instance);

// The model's properties: one named in per_instance_properties takes the
// values of every instance, instance 1's first (PROP_COUNT says the sum of
// the instances' counts), and answers PROP_REPEATS when every instance's
// count is the same, so that one instance's part may stand for all; any
// other takes one value for every instance. A refusal leaves every
// instance as it was. A model of trains has Inputs besides (see
// train_wiring.h): its count is the channels of all instances together,
// and an empty value (PROP_CLEAR) goes back to the trains in channel order.
int32_t population_property(void* instance, const char* name, void* value, int32_t op);

// Fixes how the next steps read their rates from an input of `rows` x
// `columns` doubles (column-major): with K > 1, K columns of at least
// frame_size rows give one column per fibre, any other vector one column
// shared by all; K shorter columns are refused with INPUT_TOO_SHORT
// (expected frame_size rows, found `rows`), any other shape with
// INPUT_BAD_SHAPE (expected K columns, found `columns`). With K = 1 every
// shape is taken.
InputVerdict population_input_shape(void* instance, int64_t rows, int64_t columns);

// Rates: the model's check of every fibre's rates, in the layout the shape
// fixed, and the output guard over all fibres together. Trains: every
// instance ready to step, and every train a channel reads there and in
// order (see check_wired_trains). After a begin that could not start every
// instance: INPUT_NOT_STARTED with `found` the first that it could not
// (from 1), in the unit of the model's input (values: a fibre, trains: a
// neuron).
InputVerdict population_input_check(const void* instance, const double* data, int64_t available);
