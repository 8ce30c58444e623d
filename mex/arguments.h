// Reading and checking a command's arguments from the host's arrays. Every
// refusal names the argument, what was expected and what came:
//   bad argument #2 'signal_in' (real double array expected, got 3x3 char)
#pragma once

#include <cstdint>

#include "commands/argument.h"
#include "mex/mex_api.h"

// What an array is, for a refusal: "3x3 char", "1x1 complex double",
// "2x2 sparse double", "0x0 cell".
struct ArrayText {
    char text[128];
};
ArrayText describe(const mxArray* array);

bool is_real_double(const mxArray* array);

// The refusal of `argument`, identifier mdx:<command>:<mnemonic>.
Failure bad_argument(const char* command, const char* mnemonic, Argument argument, const char* expected,
                     const mxArray* got);

// The doubles of a real double array, of any size and shape.
struct RealArray {
    double* values = nullptr;  // null when there are none, whatever the host gives
    int64_t count = 0;
};
Failure read_real_array(const char* command, Argument argument, const mxArray* array, RealArray* real);

// A real numeric scalar of any class, as a double.
Failure read_real_scalar(const char* command, Argument argument, const mxArray* array, double* value);

// A finite real scalar, as a double.
Failure read_finite_scalar(const char* command, Argument argument, const mxArray* array, double* value);
