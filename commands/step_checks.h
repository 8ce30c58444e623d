// The rules of step(handle, signal_in[, ncols]), for every front, and the
// layout of its result.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/argument.h"
#include "commands/input_refusal.h"

constexpr const char* STEP_COMMAND = "step";
constexpr Argument STEP_SIGNAL{2, "signal_in"};
constexpr Argument STEP_NCOLS{3, "ncols"};

// How the step names its input and what it asks of it.
constexpr InputTerms STEP_INPUT{STEP_COMMAND, STEP_SIGNAL, "a negative value", "finite values", "at element"};

// The model's own checks of a frame of `rows` x `columns` doubles, `count`
// of them at `in`: first the shape the model reads them in, then the
// values, each when the model has that check (a null one passes).
Failure check_step_input(const FrontWords& words, InputShape shape, InputCheck check, void* instance, int64_t rows,
                         int64_t columns, const double* in, int64_t count);

// A frame of at most INT32_MAX values.
Failure check_frame_length(int64_t values);

// A frame that is a vector or a matrix: an array of `dimensions` sizes at
// `sizes` with more than two that are not 1 at its end is refused as
// mdx:step:badShape, whatever model reads it, since a model reads only rows
// and columns.
Failure check_frame_dimensions(const int64_t* sizes, std::size_t dimensions);

// A finite column count as columns: floor(ncols + 0.5), at least 1. Every
// result of a non-empty list holds at least one whole row, so a row wider
// than the longest list a step may give is padding that may not be made,
// and it would fail only after the model had stepped: it is refused before.
Failure check_ncols(double ncols, int32_t* columns);

// How many rows `count` values take in `ncols` columns.
int64_t spike_rows(int32_t count, int32_t ncols);

// Lays `count` values of `block` into the spike_rows() x `ncols` `cells`
// in column-major order. A count that is not a multiple of ncols gets a
// partly filled last row whose unused cells hold END_OF_TRAIN, so that no
// value is dropped.
void lay_out_spikes(const double* block, int32_t count, int32_t ncols, double* cells);
