/*
 * Runs argument texts through the loader's word reader and checks what it accepts, what it refuses
 * and which word it blames. One table drives the sized reader, with the verdicts compared for each
 * row and the rest depending on whether the row is read or refused. A second test goes through the
 * entry point that takes a C string, null included.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "models/common/loader_words.h"

namespace {

struct WordsCase {
    std::string text;
    WordsVerdict verdict;
    int64_t fibres;
    int32_t threads;
    SeedVerdict seed;
    const char* refused_word;  // null when read
};

constexpr WordsVerdict READ = WordsVerdict::read;
constexpr WordsVerdict BAD_WORD = WordsVerdict::bad_word;
constexpr WordsVerdict BAD_SEED = WordsVerdict::bad_seed;
constexpr SeedVerdict ABSENT = SeedVerdict::absent;
constexpr SeedVerdict GIVEN = SeedVerdict::given;

TEST(LoaderWords, KeysValuesAndWhatIsRefused)
{
    // A bare word passes in "anything at all" but is refused in "fibres=2 extra", where a key has
    // been given. Both limits are pinned from each side: 1000000 against 1000001 fibres, and 256
    // against 257 threads. A repeated key is refused at its second word.
    const WordsCase cases[] = {
        {"", READ, 1, 1, ABSENT, nullptr},
        {"anything at all", READ, 1, 1, ABSENT, nullptr},
        {"= =x", READ, 1, 1, ABSENT, nullptr},
        {"seed=7", READ, 1, 1, GIVEN, nullptr},
        {"seed=7 fibres=16", READ, 16, 1, GIVEN, nullptr},
        {"fibres=1000,threads=4", READ, 1000, 4, ABSENT, nullptr},
        {" , threads=2,, fibres=3 ,", READ, 3, 2, ABSENT, nullptr},
        {"fibres=1000000", READ, 1000000, 1, ABSENT, nullptr},
        {"threads=256\tfibres=01", READ, 1, 256, ABSENT, nullptr},
        {"fibres=0", BAD_WORD, 1, 1, ABSENT, "fibres=0"},
        {"fibres=1000001", BAD_WORD, 1, 1, ABSENT, "fibres=1000001"},
        {"fibres=-2", BAD_WORD, 1, 1, ABSENT, "fibres=-2"},
        {"fibres=2.5", BAD_WORD, 1, 1, ABSENT, "fibres=2.5"},
        {"fibres=", BAD_WORD, 1, 1, ABSENT, "fibres="},
        {"fibres=99999999999999999999999", BAD_WORD, 1, 1, ABSENT, "fibres=99999999999999999999999"},
        {"threads=0", BAD_WORD, 1, 1, ABSENT, "threads=0"},
        {"threads=257", BAD_WORD, 1, 1, ABSENT, "threads=257"},
        {"fibres=2 fibres=3", BAD_WORD, 2, 1, ABSENT, "fibres=3"},
        {"Fibres=2", BAD_WORD, 1, 1, ABSENT, "Fibres=2"},
        {"fibres=2 extra", BAD_WORD, 2, 1, ABSENT, "extra"},
        {"colour=red", BAD_WORD, 1, 1, ABSENT, "colour=red"},
        {"seed=1e3 fibres=2", BAD_SEED, 1, 1, SeedVerdict::malformed, "seed=1e3"},
        {"fibres=2 seed=", BAD_SEED, 2, 1, SeedVerdict::malformed, "seed="},
        {std::string("fibres=2\0", 9), BAD_WORD, 1, 1, ABSENT, "fibres=2"},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        const LoaderWords words = read_loader_words(c.text.data(), c.text.size());
        EXPECT_EQ(words.verdict, c.verdict);
        EXPECT_EQ(words.options.seed.verdict, c.seed);
        // The counts are compared for accepted rows only, so the fibres and threads written in a
        // refused row have no effect on the result.
        if (c.verdict == READ) {
            EXPECT_EQ(words.options.fibres, c.fibres);
            EXPECT_EQ(words.options.threads, c.threads);
            EXPECT_EQ(words.word, nullptr);
        } else {
            ASSERT_NE(words.word, nullptr);
            // Only a prefix is compared, because refused_word ends at its first NUL. In the last
            // row the text has 9 characters and refused_word has 8, so the NUL itself is left out
            // of the comparison.
            EXPECT_EQ(std::string(words.word, words.word_length).substr(0, std::strlen(c.refused_word)),
                      c.refused_word);
            EXPECT_NE(words.expected, nullptr);
        }
    }
}

TEST(LoaderWords, ACreateArgumentIsReadAsItsCString)
{
    const LoaderWords words = read_loader_argument("seed=5,fibres=8");
    EXPECT_EQ(words.verdict, READ);
    EXPECT_EQ(words.options.seed.word, 5u);
    EXPECT_EQ(words.options.fibres, 8);
    EXPECT_EQ(read_loader_argument(nullptr).options.fibres, 1);
}

}  // namespace
