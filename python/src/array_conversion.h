// Python values as the doubles a model reads: arrays of any real numeric
// dtype, byte order and layout, taken only where every value converts to a
// double exactly. Multi-dimensional arrays are read in column order, as the
// host reads a matrix. Needs the GIL.
#pragma once

#include <cstdint>
#include <string>

#include <pybind11/numpy.h>

#include "commands/argument.h"
#include "python/src/outcome.h"

struct CommandArgument {
    const char* command;  // for the identifier mdx:<command>:badArgument
    Argument argument;
};

// "float64 array of shape (3, 3)", "str", "bool".
std::string describe(pybind11::handle value);

// The refusal of `argument` for its type: "bad argument #2 'signal_in' (... expected, got ...)".
Outcome bad_argument(const CommandArgument& argument, const char* expected, pybind11::handle got);

// `value` as a one-dimensional array of native byte order with the values in
// column order, each element still of its own real numeric dtype; refused
// when it is no real numeric array (bool, complex, text and objects are not).
Outcome as_real_column(pybind11::handle value, const CommandArgument& argument, pybind11::array* column);

// Copies the `column` of as_real_column() into `doubles`; refused, naming
// the first element, when a value has no exact double (a 64-bit integer
// beyond 2^53, a long double with more precision or range).
Outcome copy_exact(const pybind11::array& column, const CommandArgument& argument, double* doubles);

// A real numeric value holding exactly one element, as the nearest double.
Outcome read_real_scalar(pybind11::handle value, const CommandArgument& argument, double* scalar);

// A real numeric scalar that is finite.
Outcome read_finite_scalar(pybind11::handle value, const CommandArgument& argument, double* scalar);
