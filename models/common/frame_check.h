// The input check of a model whose step reads one frame of rate samples.
#pragma once

#include <cstdint>

#include "module/input_check.h"
#include "module/run_limits.h"

// Whether a generator whose state holds `sample_period` has a run: begin
// stores a sample period, always above 0, only when it starts one, and
// create and a begin that starts none leave it at 0.
inline bool has_run(double sample_period)
{
    return sample_period > 0.0;
}

// How a model turns a frame of rates into its output list.
struct RateFrameOutput {
    double sample_period;           // seconds per sample
    int64_t trains;                 // trains per step, each with its terminator
    int64_t most_spikes_per_train;  // a bound the model keeps, such as one spike per sample
};

// The output values that `frame_size` rates at `data` are expected to give:
// per train one spike per unit of the positive rates, each times the sample
// period, summed (at most most_spikes_per_train), and the terminator. Not
// finite when a rate is not, or when the sum overflows.
double expected_output(const double* data, int64_t frame_size, RateFrameOutput output);

// INPUT_NOT_FINITE naming the first of `frame_size` rates at `data` that is
// not finite, by its index plus `index_offset` (where the rates start in
// the whole input); INPUT_OK when every one is.
InputVerdict first_not_finite(const double* data, int64_t frame_size, int64_t index_offset);

// INPUT_TOO_LARGE when an expected output (NaN included) is above
// MAX_EXPECTED_OUTPUT, with `remedies` (INPUT_LESS_* bits) as its unit;
// INPUT_OK otherwise.
InputVerdict output_guard(double expected, int32_t remedies);

// The remedies of a too large output that `output` offers: fewer trains
// when it has more than one, fewer instances for a population.
int32_t output_remedies(RateFrameOutput output, bool population);

// INPUT_OK when `available` doubles hold `frame_size` finite rate samples
// (spikes per second) whose expected output, one spike per unit of the
// positive rates times the sample period, summed, in each train, stays within
// MAX_EXPECTED_OUTPUT. Negative rates are not subtracted: they take back no
// spike that earlier samples gave.
InputVerdict check_rate_frame(int64_t frame_size, const double* data, int64_t available, RateFrameOutput output);
