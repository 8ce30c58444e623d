// The slot routines of a K-fibre generator, over any FibreModel. The
// instance is a Population.
//
// The argument text takes the words of loader_words.h: fibre k (from 1)
// draws the stream of a single generator created with "seed=<s + k - 1>",
// or, without a seed, a stream of its own. With one fibre every routine is
// the single generator's own.
//
// Rates: with K > 1 the step reads either one column of `frame_size` rates
// shared by every fibre, or K columns, one per fibre, as the input shape
// (population_input_shape) last said; shared until then.
//
// Output: one list, fibre 1's trains first, then fibre 2's, and so on, each
// train ended by END_OF_TRAIN, in one module-made block.
#pragma once

#include <cstdint>

#include "models/population/fibre_model.h"
#include "module/input_check.h"

// Null when the record, a fibre or a worker cannot be made.
void* population_create(const FibreModel& model, const char* argument);
int32_t population_destroy(void* instance);

// Begins every fibre. The population has a run only when every fibre
// started one with the frame size, sample period and number of trains of
// fibre 1, which lane blocks share: it then returns what fibre 1's begin
// returned, else 0, and its input check answers INPUT_NOT_STARTED naming
// the first fibre that did not.
int32_t population_begin(void* instance, int32_t frame_size, double sample_rate);

// One frame of every fibre, split across the instance's threads, which
// call nothing but the lanes. A list that cannot grow, or an output that
// cannot be made, stores null and returns 0: no part of the frame is given,
// and the fibres of every lane block that did not finish keep the state
// they had before the frame (their random streams may have moved on).
int32_t population_step(void* instance, double** in, double** out);
int32_t population_finish(void* instance);

// The fibre model's properties: one named in per_fibre_properties takes K
// values (PROP_COUNT says K times one fibre's count) and answers
// PROP_REPEATS, so that one value may stand for all; any other takes one
// value for every fibre. A refusal leaves every fibre as it was.
int32_t population_property(void* instance, const char* name, void* value, int32_t op);

// Fixes how the next steps read their rates from an input of `rows` x
// `columns` doubles (column-major): with K > 1, K columns of at least
// frame_size rows give one column per fibre, any other vector one column
// shared by all; K shorter columns are refused with INPUT_TOO_SHORT
// (expected frame_size rows, found `rows`), any other shape with
// INPUT_BAD_SHAPE (expected K columns, found `columns`). With K = 1 every
// shape is taken.
InputVerdict population_input_shape(void* instance, int64_t rows, int64_t columns);

// The fibre model's check of every fibre's rates, in the layout the shape
// fixed, and the output guard over all fibres together. Without a run it
// answers INPUT_NOT_STARTED with `found` the first fibre (from 1) that the
// last begin could not start, or 0 when there was no begin.
InputVerdict population_input_check(const void* instance, const double* data, int64_t available);
