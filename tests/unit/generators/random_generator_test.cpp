#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "models/random/random_feed.h"
#include "models/random/random_generator.h"
#include "models/random/seed_argument.h"

namespace {

std::vector<int32_t> draw(RandomGenerator& generator, int count)
{
    std::vector<int32_t> values(count);
    for (int32_t& value : values) {
        value = random_next(generator);
    }
    return values;
}

std::vector<int32_t> stream_of(const char* argument, int count = 64)
{
    RandomGenerator generator;
    random_seed(generator, argument);
    return draw(generator, count);
}

struct SeedCase {
    const char* argument;
    bool accepted;
    int64_t seed;
};

TEST(SeedArgument, AcceptsExactlySeedEqualsInteger)
{
    const SeedCase cases[] = {
        {"seed=1", true, 1},
        {"seed=0", true, 0},
        {"seed=-42", true, -42},
        {"seed=+7", true, 7},
        {"seed=9223372036854775807", true, std::numeric_limits<int64_t>::max()},
        {"seed=-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
        {"seed=9223372036854775808", false, 0},
        {"seed=", false, 0},
        {"seed=-", false, 0},
        {"seed=1x", false, 0},
        {"seed=1 ", false, 0},
        {"seed= 1", false, 0},
        {"seed=0x10", false, 0},
        {"seed=1.5", false, 0},
        {" seed=1", false, 0},
        {"Seed=1", false, 0},
        {"seed1", false, 0},
        {"seed", false, 0},
        {"", false, 0},
        {nullptr, false, 0},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(c.argument == nullptr ? "(null)" : c.argument);
        int64_t seed = 12345;
        EXPECT_EQ(parse_seed_argument(c.argument, seed), c.accepted);
        EXPECT_EQ(seed, c.accepted ? c.seed : 12345);
    }
}

TEST(RandomGenerator, SameSeedGivesTheSameStream)
{
    EXPECT_EQ(stream_of("seed=1"), stream_of("seed=1"));
    EXPECT_NE(stream_of("seed=1"), stream_of("seed=2"));
}

TEST(RandomGenerator, OtherArgumentsAreIgnoredAndSeedFromTheClock)
{
    // Seeded in the same second, yet each stream is its own.
    const char* arguments[] = {nullptr, "seed=1x", "", "anything"};
    std::vector<std::vector<int32_t>> streams;
    for (const char* argument : arguments) {
        streams.push_back(stream_of(argument));
        EXPECT_NE(streams.back(), stream_of("seed=1"));
    }
    for (std::size_t i = 0; i < streams.size(); ++i) {
        for (std::size_t j = i + 1; j < streams.size(); ++j) {
            EXPECT_NE(streams[i], streams[j]) << i << " and " << j;
        }
    }
}

TEST(RandomGenerator, CoversTheWholeRangeWithBalancedBits)
{
    RandomGenerator generator;
    random_seed(generator, "seed=7");
    constexpr int DRAWS = 1000000;
    int32_t lowest = RANDOM_INTEGER_MAX;
    int32_t highest = 0;
    std::array<int, 15> bit_set{};
    for (int i = 0; i < DRAWS; ++i) {
        const int32_t value = random_next(generator);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, RANDOM_INTEGER_MAX);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        for (int bit = 0; bit < 15; ++bit) {
            bit_set[bit] += (value >> bit) & 1;
        }
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, RANDOM_INTEGER_MAX);
    for (int bit = 0; bit < 15; ++bit) {
        EXPECT_NEAR(bit_set[bit] / static_cast<double>(DRAWS), 0.5, 0.01) << "bit " << bit;
    }
}

int32_t always_nine(void*)
{
    return 9;
}

TEST(RandomGenerator, FeedReplacesTheStreamUntilCleared)
{
    RandomGenerator fed;
    RandomGenerator plain;
    random_seed(fed, "seed=3");
    random_seed(plain, "seed=3");
    random_set_feed(fed, always_nine, nullptr);
    EXPECT_EQ(draw(fed, 3), (std::vector<int32_t>{9, 9, 9}));
    random_set_feed(fed, nullptr, nullptr);
    EXPECT_EQ(draw(fed, 16), draw(plain, 16));
}

}  // namespace
