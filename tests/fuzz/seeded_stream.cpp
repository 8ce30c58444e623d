/*
 * Spells the seed as text, 7 becoming seed=7, for random_seed to read.
 */
#include "tests/fuzz/seeded_stream.h"

#include <string>

void seed_stream(RandomGenerator& generator, uint64_t seed)
{
    random_seed(generator, ("seed=" + std::to_string(seed)).c_str());
}
