// How a population of rate models reads its frame: one column of rates that
// every instance shares, or a column per instance (see population.h).
#pragma once

#include <cstdint>

#include "module/input_check.h"

struct Population;

InputVerdict rate_input_shape(Population& population, int64_t rows, int64_t columns);

// Every instance's check of its rates, in the layout the shape fixed, and
// the output guard over all instances together.
InputVerdict check_rate_columns(const Population& population, const double* data, int64_t available);
