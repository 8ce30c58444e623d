// Bins of equal width from 0: bin k (from 1) holds (k-1)*width <= t <
// k*width, except that a time within 4 units in the last place of an edge
// k*width counts as on that edge, so that edges written in decimal (0.3 for
// bins of 0.1 s, which 3 * 0.1 misses by one unit) hold what was written
// there. Times elsewhere are binned exactly: their quotient is too far from
// a whole number for rounding to cross it.
#pragma once

#include <cstdint>

#include "commands/failure.h"

// The most bins an analysis makes: their counts must fit in memory.
constexpr double MOST_BINS = 134217728.0;  // 2^27

// The bin (from 1) that holds `time`, and whether `time` is on its lower edge.
double bin_of(double time, double width, bool* on_edge);
double bin_of(double time, double width);

// How many bins of `width` cover 0 to `span`: ceil(span / width), a span
// on an edge ending at that edge, at least 1. More than MOST_BINS are
// refused as mdx:<command>:tooManyBins.
Failure count_bins(const char* command, double span, double width, int64_t* bins);
