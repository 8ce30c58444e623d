// Test-only: makes a generator draw from a chosen source instead of its own
// stream, so a test can fix every integer a model draws. Production code
// never includes this header.
#pragma once

#include "models/common/random_generator.h"

// From now on every draw of `generator` returns feed(context); a null feed
// gives the generator its own stream back.
inline void random_set_feed(RandomGenerator& generator, RandomFeed feed, void* context)
{
    generator.feed = feed;
    generator.feed_context = context;
}
