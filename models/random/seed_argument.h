// Reads a create argument of the form "seed=<integer>".
#pragma once

#include <cstdint>

// True, with `seed` set, when `argument` is "seed=" followed by an optional
// sign and decimal digits that fit 64 bits, and nothing else. False for any
// other text and for null; `seed` is then untouched.
bool parse_seed_argument(const char* argument, int64_t& seed);
