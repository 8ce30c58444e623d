// Reads the seed of a generator's random stream from the text its loader is
// given: "seed=<integer>". Any integer from -9223372036854775808 to
// 18446744073709551615 is a seed; the stream starts from the seed modulo
// 2^64, so seed=s and seed=s+2^64 (seed=-1 and seed=18446744073709551615)
// draw the same stream.
//
// A word that does not start with "seed=" says nothing about the seed and is
// ignored; one that does must hold exactly such an integer (an optional sign
// and decimal digits, nothing else), or it is malformed: the loader refuses
// it rather than let the stream come from the clock.
#pragma once

#include <cstddef>
#include <cstdint>

enum class SeedVerdict {
    absent,     // no seed word: the stream comes from the clock
    given,      // `word` starts the stream
    malformed,  // starts with "seed=" but holds no integer of the range
};

struct SeedWord {
    SeedVerdict verdict;
    uint64_t word;  // the seed modulo 2^64 when given, else 0
};

// What a malformed seed word should have been, for messages.
extern const char SEED_EXPECTED[];

// Reads one word of `length` characters; it may hold NUL characters, which
// make a seed word malformed.
SeedWord read_seed_word(const char* text, std::size_t length);

// Reads the value of a seed word, the `length` characters after its '=':
// given or malformed.
SeedWord read_seed_value(const char* text, std::size_t length);
