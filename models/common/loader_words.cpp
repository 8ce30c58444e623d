#include "models/common/loader_words.h"

#include <cstring>

namespace {

constexpr LoaderOptions DEFAULTS{SeedWord{SeedVerdict::absent, 0}, 1, 1, 0};

constexpr char FIBRES_EXPECTED[] = "fibres=<integer from 1 to 1000000>";
constexpr char THREADS_EXPECTED[] = "threads=<integer from 1 to 256>";
constexpr char NEURONS_EXPECTED[] = "neurons=<integer from 1 to 1000000>";
constexpr char KEY_EXPECTED[] = "key=value words with the keys seed, fibres, neurons and threads, each at most once";

bool is_separator(char c)
{
    return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

struct Word {
    const char* text;
    std::size_t length;
};

// The word that starts at or after `from`, or one of length 0 at the end.
Word next_word(const char* text, std::size_t length, std::size_t& from)
{
    while (from < length && is_separator(text[from])) {
        ++from;
    }
    const std::size_t start = from;
    while (from < length && !is_separator(text[from])) {
        ++from;
    }
    return Word{text + start, from - start};
}

bool is_key_word(Word word)
{
    return word.length > 1 && std::memchr(word.text + 1, '=', word.length - 1) != nullptr;
}

bool has_key(Word word, const char* key)
{
    const std::size_t key_length = std::strlen(key);
    return word.length > key_length && std::memcmp(word.text, key, key_length) == 0 && word.text[key_length] == '=';
}

// A decimal count from 1 to `largest`, digits only.
bool read_count(Word word, std::size_t prefix, int64_t largest, int64_t& count)
{
    if (word.length == prefix) {
        return false;
    }
    count = 0;
    for (std::size_t k = prefix; k < word.length; ++k) {
        const char c = word.text[k];
        if (c < '0' || c > '9') {
            return false;
        }
        count = count * 10 + (c - '0');
        if (count > largest) {
            return false;
        }
    }
    return count >= 1;
}

LoaderWords refused(LoaderWords words, WordsVerdict verdict, Word word, const char* expected)
{
    words.verdict = verdict;
    words.word = word.text;
    words.word_length = word.length;
    words.expected = expected;
    return words;
}

}  // namespace

LoaderWords read_loader_words(const char* text, std::size_t length)
{
    LoaderWords words{WordsVerdict::read, DEFAULTS, nullptr, 0, nullptr, 0};
    if (text == nullptr) {
        return words;
    }
    bool any_key = false;
    for (std::size_t from = 0; from < length && !any_key;) {
        any_key = is_key_word(next_word(text, length, from));
    }
    if (!any_key) {
        return words;
    }
    const auto first_time = [&words](unsigned key) {
        const bool first = (words.given & key) == 0;
        words.given |= key;
        return first;
    };
    for (std::size_t from = 0; from < length;) {
        const Word word = next_word(text, length, from);
        if (word.length == 0) {
            break;
        }
        if (has_key(word, "seed") && first_time(KEY_SEED)) {
            words.options.seed = read_seed_word(word.text, word.length);
            if (words.options.seed.verdict == SeedVerdict::malformed) {
                return refused(words, WordsVerdict::bad_seed, word, SEED_EXPECTED);
            }
        } else if (has_key(word, "fibres") && first_time(KEY_FIBRES)) {
            if (!read_count(word, std::strlen("fibres="), MAX_FIBRES, words.options.fibres)) {
                return refused(words, WordsVerdict::bad_word, word, FIBRES_EXPECTED);
            }
        } else if (has_key(word, "neurons") && first_time(KEY_NEURONS)) {
            if (!read_count(word, std::strlen("neurons="), MAX_NEURONS, words.options.neurons)) {
                return refused(words, WordsVerdict::bad_word, word, NEURONS_EXPECTED);
            }
        } else if (has_key(word, "threads") && first_time(KEY_THREADS)) {
            int64_t threads = 0;
            if (!read_count(word, std::strlen("threads="), MAX_THREADS, threads)) {
                return refused(words, WordsVerdict::bad_word, word, THREADS_EXPECTED);
            }
            words.options.threads = static_cast<int32_t>(threads);
        } else {
            return refused(words, WordsVerdict::bad_word, word, KEY_EXPECTED);
        }
    }
    return words;
}

LoaderWords read_loader_argument(const char* argument)
{
    return read_loader_words(argument, argument == nullptr ? 0 : std::strlen(argument));
}

SeedWord read_seed_argument(const char* argument)
{
    return read_loader_argument(argument).options.seed;
}
