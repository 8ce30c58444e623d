// The input check of a model whose step reads one frame of samples.
#pragma once

#include <cstdint>

#include "module/input_check.h"

// INPUT_OK when `available` doubles hold `frame_size` finite samples.
InputVerdict check_sample_frame(int64_t frame_size, const double* data, int64_t available);
