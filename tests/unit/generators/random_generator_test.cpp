/*
 * Checks how a seed text becomes a 64-bit word and how that word fixes the stream of integers
 * drawn. The reading tests compare verdict and word directly; the stream tests seed fresh
 * generators and compare their first integers. The rest look at the range and bit balance of a
 * long stream, and at a feed that stands in for the stream until it is cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "models/common/loader_words.h"
#include "models/common/random_feed.h"
#include "models/common/random_generator.h"

namespace {

// Advances the generator, so a second call goes on where the first stopped.
std::vector<int32_t> draw(RandomGenerator& generator, int count)
{
    std::vector<int32_t> values(count);
    for (int32_t& value : values) {
        value = random_next(generator);
    }
    return values;
}

// Seeds a new generator on every call, so equal results come from the argument alone. With 64
// integers compared, two different streams have practically no chance of matching.
std::vector<int32_t> stream_of(const char* argument, int count = 64)
{
    RandomGenerator generator;
    random_seed(generator, argument);
    return draw(generator, count);
}

// 2^64 - 1, the word that -1 gives modulo 2^64.
constexpr uint64_t LARGEST_WORD = std::numeric_limits<uint64_t>::max();
constexpr uint64_t HIGH_BIT = uint64_t{1} << 63;

struct SeedCase {
    const char* argument;
    SeedVerdict verdict;
    uint64_t word;
};

TEST(SeedArgument, ReadsEverySixtyFourBitIntegerModuloTwoToTheSixtyFour)
{
    constexpr SeedVerdict GIVEN = SeedVerdict::given;
    constexpr SeedVerdict MALFORMED = SeedVerdict::malformed;
    constexpr SeedVerdict ABSENT = SeedVerdict::absent;
    // Accepted values run from -2^63 to 2^64 - 1, and one step past either end is malformed, not
    // wrapped. A negative value is taken modulo 2^64: -42 becomes 2^64 - 42, which is LARGEST_WORD
    // - 41. Leading zeros do not count towards overflow, however many there are. The key is
    // case-sensitive and needs its '=', so "Seed=1" and "seed" are absent, not malformed. The word
    // is 0 whenever no seed was given.
    const SeedCase cases[] = {
        {"seed=1", GIVEN, 1},
        {"seed=0", GIVEN, 0},
        {"seed=-0", GIVEN, 0},
        {"seed=-42", GIVEN, LARGEST_WORD - 41},
        {"seed=+7", GIVEN, 7},
        {"seed=007", GIVEN, 7},
        {"seed=9223372036854775807", GIVEN, HIGH_BIT - 1},
        {"seed=-9223372036854775808", GIVEN, HIGH_BIT},
        {"seed=9223372036854775808", GIVEN, HIGH_BIT},
        {"seed=18446744073709551615", GIVEN, LARGEST_WORD},
        {"seed=-1", GIVEN, LARGEST_WORD},
        {"seed=000000000000000000000018446744073709551615", GIVEN, LARGEST_WORD},
        {"seed=18446744073709551616", MALFORMED, 0},
        {"seed=-9223372036854775809", MALFORMED, 0},
        {"seed=99999999999999999999", MALFORMED, 0},
        {"seed=", MALFORMED, 0},
        {"seed=-", MALFORMED, 0},
        {"seed=+", MALFORMED, 0},
        {"seed=--1", MALFORMED, 0},
        {"seed=+-1", MALFORMED, 0},
        {"seed=1x", MALFORMED, 0},
        {"seed=1 ", GIVEN, 1},
        {"fibres=4,seed=3", GIVEN, 3},
        {"seed= 1", GIVEN, 1},
        {"seed = 1", GIVEN, 1},
        {"seed=0x10", MALFORMED, 0},
        {"seed=1.5", MALFORMED, 0},
        {"seed=1e3", MALFORMED, 0},
        {"seed=seed=1", MALFORMED, 0},
        {" seed=1", GIVEN, 1},
        {"Seed=1", ABSENT, 0},
        {"seed:1", ABSENT, 0},
        {"seed1", ABSENT, 0},
        {"seed", ABSENT, 0},
        {"abc", ABSENT, 0},
        {"", ABSENT, 0},
        {nullptr, ABSENT, 0},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(c.argument == nullptr ? "(null)" : c.argument);
        const SeedWord seed = read_seed_argument(c.argument);
        EXPECT_EQ(seed.verdict, c.verdict);
        EXPECT_EQ(seed.word, c.word);
    }
}

// A loader's argument may hold NUL characters, which its C string would cut
// off: a seed word with one is malformed, not the seed before it.
TEST(SeedArgument, ANulCharacterMakesASeedWordMalformed)
{
    const std::string seed_then_nul("seed=1\0", 7);
    // An octal escape takes up to three digits, so \000 is the NUL and the 2 after it a character
    // of its own; that makes eight characters.
    const std::string nul_in_digits("seed=1\0002", 8);
    const std::string nul_first("\0seed=1", 7);
    EXPECT_EQ(read_seed_word(seed_then_nul.data(), seed_then_nul.size()).verdict, SeedVerdict::malformed);
    EXPECT_EQ(read_seed_word(nul_in_digits.data(), nul_in_digits.size()).verdict, SeedVerdict::malformed);
    // With the NUL in front the word no longer starts with the key, so there is no seed rather
    // than a bad one.
    EXPECT_EQ(read_seed_word(nul_first.data(), nul_first.size()).verdict, SeedVerdict::absent);
    // A length of 6 stops just short of the NUL, and the same bytes now give seed 1.
    const SeedWord within = read_seed_word(seed_then_nul.data(), 6);
    EXPECT_EQ(within.verdict, SeedVerdict::given);
    EXPECT_EQ(within.word, 1u);
}

TEST(RandomGenerator, SameSeedGivesTheSameStream)
{
    EXPECT_EQ(stream_of("seed=1"), stream_of("seed=1"));
    EXPECT_NE(stream_of("seed=1"), stream_of("seed=2"));
}

TEST(RandomGenerator, SeedsThatAgreeModuloTwoToTheSixtyFourDrawTheSameStream)
{
    EXPECT_EQ(stream_of("seed=-1"), stream_of("seed=18446744073709551615"));
    EXPECT_EQ(stream_of("seed=9223372036854775808"), stream_of("seed=-9223372036854775808"));
    // The words 2^63 and 2^63 - 1 are neighbours, so this fails if large seeds are clamped to the
    // signed maximum.
    EXPECT_NE(stream_of("seed=9223372036854775808"), stream_of("seed=9223372036854775807"));
}

TEST(RandomGenerator, OtherArgumentsAreIgnoredAndSeedFromTheClock)
{
    // Seeded in the same second, yet each stream is its own.
    const char* arguments[] = {nullptr, "seed=1x", "", "anything"};
    std::vector<std::vector<int32_t>> streams;
    for (const char* argument : arguments) {
        streams.push_back(stream_of(argument));
        // Above all for "seed=1x": a malformed seed must not fall back on the digits before the
        // fault.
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
    // Each bound starts at the opposite end of the range, so the first draw replaces it or equals
    // it.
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
            // Counts how often each of the 15 bits is set.
            bit_set[bit] += (value >> bit) & 1;
        }
    }
    // A million draws over 32768 values give each about 30 times, so both ends are bound to turn
    // up in a uniform stream; the fixed seed makes the result repeatable.
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, RANDOM_INTEGER_MAX);
    for (int bit = 0; bit < 15; ++bit) {
        // Chance alone moves the share by about 0.0005 at this many draws, so 0.01 is some twenty
        // times that.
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
    // Equal only if the three fed draws left the generator's own stream where it was: after
    // clearing, it starts at its first integer, as the untouched one does.
    EXPECT_EQ(draw(fed, 16), draw(plain, 16));
}

}  // namespace
