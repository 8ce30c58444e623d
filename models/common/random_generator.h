// The random integers of one generator instance: uniform on 0..32767, the
// range the threshold draw is sized for. Each instance owns one, so no
// instance's stream depends on what another draws or when it was made.
#pragma once

#include <cstdint>

#include "models/common/seed_argument.h"

constexpr int32_t RANDOM_INTEGER_MAX = 32767;

// Test seam (see random_feed.h): a source that replaces the generator.
using RandomFeed = int32_t (*)(void* context);

struct RandomGenerator {
    uint64_t state;       // splitmix64 position
    RandomFeed feed;      // null in production
    void* feed_context;   // handed to `feed`
};

// Seeds from `argument` when it reads exactly "seed=<integer>" (see
// seed_argument.h), so a run can be repeated; from the time in seconds mixed
// with a count of seedings and the generator's own address otherwise (null
// included), so generators seeded in the same second, in any plug-in, draw
// different streams. A malformed seed seeds from the clock too: the loader
// refuses it before any generator is made.
void random_seed(RandomGenerator& generator, const char* argument);

// The same from a seed word already read: given, or absent (the clock).
void random_seed_word(RandomGenerator& generator, const SeedWord& seed);

// Scrambles a 64-bit word; a bijection, so distinct inputs stay distinct.
inline uint64_t random_mix(uint64_t word)
{
    word = (word ^ (word >> 30)) * 0xBF58476D1CE4E5B9ULL;
    word = (word ^ (word >> 27)) * 0x94D049BB133111EBULL;
    return word ^ (word >> 31);
}

// splitmix64's step from one position to the next.
constexpr uint64_t RANDOM_STEP = 0x9E3779B97F4A7C15ULL;

// The integer at a position: the 15 high bits of splitmix64, whose high
// bits are its best.
inline int32_t random_integer_at(uint64_t position)
{
    return static_cast<int32_t>(random_mix(position) >> 49);
}

// The next integer of the stream, 0..RANDOM_INTEGER_MAX.
inline int32_t random_next(RandomGenerator& generator)
{
    if (generator.feed != nullptr) {
        return generator.feed(generator.feed_context);
    }
    generator.state += RANDOM_STEP;
    return random_integer_at(generator.state);
}
