// Reading and checking a command's arguments. Every refusal names the
// argument, what was expected and what came:
//   bad argument #2 'signal_in' (real double array expected, got 3x3 char)
#pragma once

#include <cstdint>

#include "mex/failure.h"
#include "mex/mex_api.h"

struct Argument {
    int position;      // counted from 1, as the user counts
    const char* name;  // as the usage line names it
};

// "3x3 char", "1x1 complex double", "2x2 sparse double", "0x0 cell".
void describe(const mxArray* array, char* text, int size);

bool is_real_double(const mxArray* array);
bool is_real_numeric_scalar(const mxArray* array);

// The refusal of `argument`, identifier mdx:<command>:badArgument.
Failure bad_argument(const char* command, Argument argument, const char* expected, const mxArray* got);

// A real numeric scalar of any class, as a double.
Failure read_real_scalar(const char* command, Argument argument, const mxArray* array, double* value);

// A finite real scalar, as a double.
Failure read_finite_scalar(const char* command, Argument argument, const mxArray* array, double* value);

// Whether `value` after floor(value + offset) fits a signed 32-bit integer.
bool fits_int32_after(double value, double offset);
