// The input check of a model whose step reads one frame of rate samples.
#pragma once

#include <cfloat>
#include <cstdint>

#include "module/input_check.h"

// The largest sample rate a generator can run at: above it the largest
// threshold a draw can give, -ln((0 + 1e-06) / 32767.000002) / sample_period
// (about 24.21 * sample_rate), is infinite, and so are spike ages and times.
// 7.4245914106852609e306 Hz; a test holds it to the draw.
constexpr double MAX_SAMPLE_RATE = 0x1.5255c358c164ap+1019;

// Whether frames of `frame_size` samples at `sample_rate` can be run: a
// sample rate above 0 and up to MAX_SAMPLE_RATE, a sample period
// (1 / sample_rate) positive and finite, and a frame duration, up to which
// spike times run, finite too.
bool is_runnable_frame(int32_t frame_size, double sample_rate);

// Whether a generator whose state holds `sample_period` has a run: begin
// stores a sample period, always above 0, only when it starts one, and
// create and a begin that starts none leave it at 0.
inline bool has_run(double sample_period)
{
    return sample_period > 0.0;
}

// The longest output list a step may be asked for: 2^27 doubles, 1 GiB. A
// frame expected to give more is refused before the step rather than ended
// early by an allocation that fails, which no caller could tell apart from a
// complete list.
constexpr int64_t MAX_EXPECTED_OUTPUT = int64_t{1} << 27;

// How a model turns a frame of rates into its output list.
struct RateFrameOutput {
    double sample_period;           // seconds per sample
    int64_t trains;                 // trains per step, each with its terminator
    int64_t most_spikes_per_train;  // a bound the model keeps, such as one spike per sample
};

// INPUT_OK when `available` doubles hold `frame_size` finite rate samples
// (spikes per second) whose expected output, one spike per unit of the summed
// positive rates times the sample period in each train, stays within
// MAX_EXPECTED_OUTPUT. Negative rates are not subtracted: they take back no
// spike that earlier samples gave.
InputVerdict check_rate_frame(int64_t frame_size, const double* data, int64_t available, RateFrameOutput output);
