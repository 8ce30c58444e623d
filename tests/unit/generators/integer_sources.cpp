/*
 * Hands a generator's draws to a test's integer source; the feed keeps a raw pointer, so the
 * source must outlive those draws.
 */
#include "tests/unit/generators/integer_sources.h"

#include <cmath>

#include "models/common/random_feed.h"

void IntegerSource::feed(RandomGenerator& generator)
{
    random_set_feed(generator, next_of, this);
}

int32_t IntegerSource::next_of(void* source)
{
    return static_cast<IntegerSource*>(source)->draw();
}

int32_t ScriptedIntegers::produce()
{
    const std::size_t index = draws_ - 1;
    return index < values_.size() ? values_[index] : after_end_;
}

int32_t SeededIntegers::produce()
{
    // Dropping 17 of the 32 bits leaves 15, so 0 to 32767.
    return static_cast<int32_t>(engine_() >> 17);
}

double threshold_for(int32_t r, double sample_period)
{
    return -std::log((static_cast<double>(r) + 1e-06) / 32767.000002) / sample_period;
}
