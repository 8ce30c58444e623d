// The checks that the plug-ins' gateways make on their arguments, with the
// same identifiers, in a form that needs no host: values arrive here already
// read as doubles, and every refusal comes back as an Outcome.
#pragma once

#include <cstdint>

#include "module/input_check.h"
#include "python/src/outcome.h"

// mdx_begin: `frame_size` + 0.1, truncated, from 0 to INT32_MAX samples.
Outcome check_frame_size(double frame_size, int32_t* samples);

// mdx_begin: a sample rate above 0 whose period, 1 / sample_rate, is
// positive and finite.
Outcome check_sample_rate(double sample_rate);

// mdx_step: at most INT32_MAX values in a frame.
Outcome check_frame_length(int64_t values);

// mdx_step: floor(ncols + 0.5) from 1 to INT32_MAX columns.
Outcome check_ncols(double ncols, int32_t* columns);

// mdx_step: the refusal of a frame that the model's input check did not
// pass; `data` is the frame the check read.
Outcome refuse_step_input(const InputVerdict& verdict, const double* data);

// mdx_config: a name the model can be given, shorter than 1000 characters.
Outcome check_property_name(const char* name, std::size_t length, int position);

// mdx_config: at least as many values as the property occupies by its own
// account (`count_status` and `count` as PROP_COUNT answered).
Outcome check_property_values(const char* name, int32_t count_status, double count, int64_t given, int position);

// mdx_config: what a PROP_SET status means for the caller.
Outcome outcome_of_property_set(const char* name, int32_t status);

// spikesum_batch: `N` a whole number from 1 to INT32_MAX.
Outcome check_batch_channels(double channels);

// spikesum_batch: `para` holds at least 2 x N values.
Outcome check_batch_para(int64_t given, double channels);

// spikesum_batch: `tdres` above 0 and `dur` at least 0, spanning at most
// INT32_MAX samples; the frame size is floor(dur / tdres + 0.5).
Outcome check_batch_timing(double tdres, double dur, int32_t* frame_size);

// spikesum_batch: a finite `dead_time`.
Outcome check_batch_dead_time(double dead_time);

// spikesum_batch: the refusal of `spike_in` that the neuron's input check
// did not pass.
Outcome refuse_batch_input(const InputVerdict& verdict, const double* data);

// spikesum_batch: what the status of one of its four property calls means.
Outcome outcome_of_batch_property(int32_t status, int position, const char* argument, const char* expected);
