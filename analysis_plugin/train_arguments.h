// Reading the analyses' arguments from the host's arrays: trains, spike-time
// lists and the scalars that size a window or a bin. Every refusal is
// mdx:<command>:badArgument and names the argument.
#pragma once

#include "analyses/trains.h"
#include "mex/arguments.h"

// A cell array of trains (each a real double vector of finite times) or a
// spike-time list, as the trains it holds. `list` receives the list's first
// value when the argument is a list, null when it is a cell array.
Failure read_trains(const char* command, Argument argument, const mxArray* value, Trains* trains,
                    const double** list = nullptr);

// A spike-time list, checked, as its values.
Failure read_spike_list(const char* command, Argument argument, const mxArray* value, RealArray* list);

// A positive finite real double scalar, in `unit`.
Failure read_positive(const char* command, Argument argument, const mxArray* value, const char* unit,
                      double* positive);

// A real double vector (or empty array) of finite values.
Failure read_finite_vector(const char* command, Argument argument, const mxArray* value, RealArray* vector);

// What came, for a refusal: describe() and, for a real numeric scalar, its
// value ("1x1 double -0.5").
ArrayText describe_value(const mxArray* value);
