// The limits of a run that every command enforces for every model: the
// sample rates a begin may ask for, and the longest list a step may make.
#pragma once

#include <cstdint>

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

// The longest output list a step may be asked for: 2^27 doubles, 1 GiB. A
// frame expected to give more is refused before the step rather than ended
// early by an allocation that fails, which no caller could tell apart from a
// complete list.
constexpr int64_t MAX_EXPECTED_OUTPUT = int64_t{1} << 27;
