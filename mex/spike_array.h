// A model's spike-time block as the array a command returns.
#pragma once

#include <cstdint>

#include "mex/mex_api.h"

// The `count` values of `block` as a double matrix of `ncols` columns in
// column-major order, a partly filled last row padded with END_OF_TRAIN.
mxArray* spike_array(const double* block, int32_t count, int32_t ncols);
