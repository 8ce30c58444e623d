// The rules of begin(handle, frame_size, sample_rate), for every front.
#pragma once

#include <cstdint>

#include "commands/argument.h"
#include "commands/front_words.h"
#include "module/input_check.h"

constexpr const char* BEGIN_COMMAND = "begin";
constexpr Argument BEGIN_FRAME_SIZE{2, "frame_size"};
constexpr Argument BEGIN_SAMPLE_RATE{3, "sample_rate"};

// The frame size as given, and as the samples it rounds to.
struct FrameSize {
    double given = 0;
    int32_t samples = 0;
};

// A finite frame size as samples: whole numbers arrive as doubles, so 0.1
// is added and the sum truncated, to 0 up to INT32_MAX samples.
Failure check_frame_size(double frame_size, FrameSize* frame);

// A finite sample rate that frames of `frame_samples` samples can run at. A
// module that takes the rate in single precision (a legacy one) gets it
// rounded, so the rate must also fit there.
Failure check_sample_rate(int32_t frame_samples, double sample_rate, bool single_precision);

// After the begin slot: a model that could not start its run (no memory for
// it) says so through its input check, which needs no input to tell. A
// module without a check is trusted.
Failure check_run_started(const FrontWords& words, InputCheck check, const void* instance, int32_t frame_samples,
                          double sample_rate);

// The warning for a frame size above 0 that rounded to no sample, which a
// duration given in seconds where the samples go does; none otherwise.
Warning empty_frame_warning(const FrameSize& frame);
