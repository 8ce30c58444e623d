// Gives a generator's random stream a chosen seed, as "seed=<seed>" would.
#pragma once

#include <cstdint>

#include "models/common/random_generator.h"

void seed_stream(RandomGenerator& generator, uint64_t seed);
