/*
 * Pins how a loader's text is split into words, which word is refused and what the options hold
 * when it is read. Rows of a table go through read_loader_words, and the verdict, options and
 * refused word that come back are compared with the row. A second table varies the mask of keys a
 * model reads, and the last test walks MODEL_TABLE to tie the count keys to a population.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "models/common/loader_words.h"
#include "models/model_table.h"

namespace {

// The seed verdict is compared in every row, but fibres and threads only in rows that are read; in
// a refused row they go unchecked.
struct WordsCase {
    std::string text;
    WordsVerdict verdict;
    int64_t fibres;
    int32_t threads;
    SeedVerdict seed;
    std::string refused_word;  // the whole word, empty when read
};

constexpr WordsVerdict READ = WordsVerdict::read;
constexpr WordsVerdict BAD_WORD = WordsVerdict::bad_word;
constexpr WordsVerdict BAD_SEED = WordsVerdict::bad_seed;
constexpr SeedVerdict ABSENT = SeedVerdict::absent;
constexpr SeedVerdict GIVEN = SeedVerdict::given;

TEST(LoaderWords, KeysValuesAndWhatIsRefused)
{
    // Blanks around '=' belong to the word, so "a = b" is refused whole, while in "seed= fibres=2"
    // the next key is not taken as the value and "seed=" alone is refused. Blanks, tabs, line ends
    // and commas separate words. A text with no '=' at all is read as the defaults, yet "seed
    // fibres=2" holds one, so its bare "seed" is refused. Rows with a NUL give std::string an
    // explicit length, as a plain literal would end there.
    const WordsCase cases[] = {
        {"", READ, 1, 1, ABSENT, ""},
        {"anything at all", READ, 1, 1, ABSENT, ""},
        {"= =x", BAD_WORD, 1, 1, ABSENT, "="},
        {"seed = 5", READ, 1, 1, GIVEN, ""},
        {"seed =5 fibres=3", READ, 3, 1, GIVEN, ""},
        {"fibres = 3", READ, 3, 1, ABSENT, ""},
        {"seed\t=\n5\nfibres=2\r\nthreads =\t2", READ, 2, 2, GIVEN, ""},
        {"seed=5\tfibres=2", READ, 2, 1, GIVEN, ""},
        {"a = b", BAD_WORD, 1, 1, ABSENT, "a = b"},
        {"fibres=2 colour =red", BAD_WORD, 2, 1, ABSENT, "colour =red"},
        {"seed fibres=2", BAD_WORD, 1, 1, ABSENT, "seed"},
        {"seed= fibres=2", BAD_SEED, 1, 1, SeedVerdict::malformed, "seed="},
        {"seed=5=6", BAD_SEED, 1, 1, SeedVerdict::malformed, "seed=5=6"},
        {"seed=1;fibres=3", BAD_SEED, 1, 1, SeedVerdict::malformed, "seed=1;fibres=3"},
        {"fibres =", BAD_WORD, 1, 1, ABSENT, "fibres ="},
        {"seed=7", READ, 1, 1, GIVEN, ""},
        {"seed=7 fibres=16", READ, 16, 1, GIVEN, ""},
        {"fibres=1000,threads=4", READ, 1000, 4, ABSENT, ""},
        {" , threads=2,, fibres=3 ,", READ, 3, 2, ABSENT, ""},
        {"fibres=1000000", READ, 1000000, 1, ABSENT, ""},
        {"threads=256\tfibres=01", READ, 1, 256, ABSENT, ""},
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
        {std::string("fibres=2\0", 9), BAD_WORD, 1, 1, ABSENT, std::string("fibres=2\0", 9)},
        {std::string("seed=1\0f=2", 10), BAD_SEED, 1, 1, SeedVerdict::malformed, std::string("seed=1\0f=2", 10)},
        {std::string("seed=\0 fibres=2", 15), BAD_SEED, 1, 1, SeedVerdict::malformed, std::string("seed=\0", 6)},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // The length goes along with the pointer, so characters after a NUL still reach the
        // reader.
        const LoaderWords words = read_loader_words(c.text.data(), c.text.size(), EVERY_LOADER_WORD);
        EXPECT_EQ(words.verdict, c.verdict);
        EXPECT_EQ(words.options.seed.verdict, c.seed);
        if (c.verdict == READ) {
            EXPECT_EQ(words.options.fibres, c.fibres);
            EXPECT_EQ(words.options.threads, c.threads);
            EXPECT_EQ(words.word, nullptr);
        } else {
            // Asserted, not expected, because the next line builds a string from this pointer. The
            // refused word lies inside a longer text, so its length is needed to end it.
            ASSERT_NE(words.word, nullptr);
            EXPECT_EQ(std::string(words.word, words.word_length), c.refused_word);
            EXPECT_NE(words.expected, nullptr);
        }
    }
}

// A model reads only the keys of its entry; a text without '=' says nothing
// to any of them.
TEST(LoaderWords, KeysAModelDoesNotReadAreRefusedNamingTheOnesItReads)
{
    struct ReadableCase {
        const char* text;
        uint32_t readable;
        bool read;
        const char* expected;  // a part of the refusal's expected text
    };
    // The refusal lists the keys in one fixed order, seed, fibres, neurons, threads, whatever the
    // order in the mask or text. Its wording follows the number of bits set: "reads none", "the
    // key" or "the keys". A key that is known but outside the mask, such as fibres under
    // LOADER_SEED, is refused like an unknown one.
    const ReadableCase cases[] = {
        {"neurons=4", NO_LOADER_WORDS, false, "this model reads none"},
        {"fibres=4 threads=2", NO_LOADER_WORDS, false, "this model reads none"},
        {"seed=5", NO_LOADER_WORDS, false, "this model reads none"},
        {"any text at all", NO_LOADER_WORDS, true, ""},
        {"fibres=2", LOADER_SEED, false, "the key seed, at most once"},
        {"threads=2", LOADER_SEED | LOADER_FIBRES, false, "the keys seed and fibres, each at most once"},
        {"colour=red", EVERY_LOADER_WORD, false, "the keys seed, fibres, neurons and threads, each at most once"},
        {"seed=5", LOADER_NEURONS | LOADER_THREADS, false, "the keys neurons and threads, each at most once"},
        {"neurons=4 threads=2", LOADER_NEURONS | LOADER_THREADS, true, ""},
        {"seed=5", LOADER_SEED, true, ""},
    };
    for (const ReadableCase& c : cases) {
        SCOPED_TRACE(c.text);
        const LoaderWords words = read_loader_words(c.text, std::strlen(c.text), c.readable);
        EXPECT_EQ(words.verdict == WordsVerdict::read, c.read);
        // A std::string is built from expected on every row, so it must be a C string even when
        // the text was read.
        EXPECT_NE(std::string(words.expected).find(c.expected), std::string::npos) << words.expected;
    }
}

TEST(LoaderWords, ACreateArgumentIsReadAsItsCString)
{
    const LoaderWords words = read_loader_argument("seed=5,fibres=8");
    EXPECT_EQ(words.verdict, READ);
    EXPECT_EQ(words.options.seed.word, 5u);
    EXPECT_EQ(words.options.fibres, 8);
    // A null argument counts as no words at all and leaves the default of one fibre.
    EXPECT_EQ(read_loader_argument(nullptr).options.fibres, 1);
}

}  // namespace

namespace {

// A model that reads fibres= or neurons= must be able to run as a
// population, or a loader would build one of a model that has none.
TEST(LoaderWords, EveryModelThatReadsACountRunsAsAPopulation)
{
    for (std::size_t k = 0; k < MODEL_COUNT; ++k) {
        const ModelEntry& model = *MODEL_TABLE[k];
        SCOPED_TRACE(model.name);
        // An implication written as an OR: a model with neither count bit passes whatever its
        // population, and one with either bit needs a population that is not null.
        EXPECT_TRUE((model.loader_words & (LOADER_FIBRES | LOADER_NEURONS)) == 0 || model.population != nullptr);
    }
}

}  // namespace
