/*
 * Holds the checks around a step: the input and its dimensions before it, the column count for its
 * result, and the layout of the spikes after it. spike_rows gives the size of the matrix that
 * lay_out_spikes then fills, so both must get the same count and ncols.
 */
#include "commands/step_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "module/module_descriptor.h"
#include "module/run_limits.h"

// The shape is judged first, and its refusal returns before the input check is called; a null
// function skips its check.
Failure check_step_input(const FrontWords& words, InputShape shape, InputCheck check, void* instance, int64_t rows,
                         int64_t columns, const double* in, int64_t count)
{
    if (shape != nullptr) {
        if (Failure failure = refuse_input(STEP_INPUT, words, shape(instance, rows, columns), in)) {
            return failure;
        }
    }
    if (check != nullptr) {
        return refuse_input(STEP_INPUT, words, check(instance, in, count), in);
    }
    return Failure{};
}

Failure check_frame_length(int64_t values)
{
    if (values > INT32_MAX) {
        return refuse_argument(STEP_COMMAND, "badArgument", STEP_SIGNAL, "at most %d values expected, got %lld",
                               INT32_MAX, static_cast<long long>(values));
    }
    return Failure{};
}

Failure check_frame_dimensions(const int64_t* sizes, std::size_t dimensions)
{
    // Trailing dimensions of 1 do not count: 3x4x1 passes as 3x4, but 3x1x4 is refused.
    while (dimensions > 2 && sizes[dimensions - 1] == 1) {
        --dimensions;
    }
    if (dimensions <= 2) {
        return Failure{};
    }
    char shown[96] = {};
    std::size_t used = 0;
    // snprintf returns the length it wanted to write, so `used` can pass the end of `shown`; the
    // loop then stops before the remaining size would wrap around.
    for (std::size_t k = 0; k < dimensions && used < sizeof shown; ++k) {
        used += static_cast<std::size_t>(std::snprintf(shown + used, sizeof shown - used, "%s%lld", k == 0 ? "" : "x",
                                                       static_cast<long long>(sizes[k])));
    }
    return refuse_argument(STEP_COMMAND, "badShape", STEP_SIGNAL, "a vector or a matrix expected, got a %s array",
                           shown);
}

Failure check_ncols(double ncols, int32_t* columns)
{
    const double rounded = std::floor(ncols + 0.5);
    // Negated so that NaN, which fails every comparison, is refused as well. 0.5 rounds to 1 and
    // passes, 0.4 rounds to 0 and does not.
    if (!(rounded >= 1 && rounded <= INT32_MAX)) {
        return refuse_argument(STEP_COMMAND, "badArgument", STEP_NCOLS,
                               "at least 1 column after rounding expected, got %g", ncols);
    }
    if (rounded > static_cast<double>(MAX_EXPECTED_OUTPUT)) {
        return refuse_argument(STEP_COMMAND, "outOfMemory", STEP_NCOLS,
                               "at most %lld columns expected, got %g: a result that wide cannot be made",
                               static_cast<long long>(MAX_EXPECTED_OUTPUT), rounded);
    }
    *columns = static_cast<int32_t>(rounded);
    return Failure{};
}

int64_t spike_rows(int32_t count, int32_t ncols)
{
    // Division rounded up, in 64 bits because the sum can exceed int32_t: 7 spikes in 3 columns
    // give 9 / 3 = 3 rows, and 0 spikes give 0. ncols must be at least 1.
    return (static_cast<int64_t>(count) + ncols - 1) / ncols;
}

void lay_out_spikes(const double* block, int32_t count, int32_t ncols, double* cells)
{
    std::memcpy(cells, block, static_cast<std::size_t>(count) * sizeof(double));
    // Pads the cells left over in the matrix: with 7 spikes in 3 columns, the last 2 of 9.
    std::fill(cells + count, cells + spike_rows(count, ncols) * ncols, END_OF_TRAIN);
}
