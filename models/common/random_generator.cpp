#include "models/common/random_generator.h"

#include <cstdint>
#include <ctime>

#include "models/common/loader_words.h"

namespace {
// Counts seedings in this plug-in; the generator's address keeps instances
// of other plug-ins, which count for themselves, apart as well.
uint64_t seedings = 0;
}  // namespace

void random_seed(RandomGenerator& generator, const char* argument)
{
    random_seed_word(generator, read_seed_argument(argument));
}

void random_seed_word(RandomGenerator& generator, const SeedWord& seed)
{
    generator = RandomGenerator{};
    if (seed.verdict == SeedVerdict::given) {
        generator.state = random_mix(seed.word);
        return;
    }
    ++seedings;
    const uint64_t seconds = static_cast<uint64_t>(std::time(nullptr));
    const uint64_t address = reinterpret_cast<std::uintptr_t>(&generator);
    generator.state = random_mix(random_mix(random_mix(seconds) + seedings) + address);
}
