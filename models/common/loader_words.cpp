#include "models/common/loader_words.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr LoaderOptions DEFAULTS{SeedWord{SeedVerdict::absent, 0}, 1, 1, 0};

// One key a loader may read: its bit, and what a refused value of it should
// have been.
struct Key {
    const char* name;
    LoaderWord bit;
    const char* expected;
};

constexpr Key KEYS[] = {
    {"seed", LOADER_SEED, SEED_EXPECTED},
    {"fibres", LOADER_FIBRES, "fibres=<integer from 1 to 1000000>"},
    {"neurons", LOADER_NEURONS, "neurons=<integer from 1 to 1000000>"},
    {"threads", LOADER_THREADS, "threads=<integer from 1 to 256>"},
};

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool is_separator(char c)
{
    return is_blank(c) || c == ',';
}

// A piece of the text, not NUL-terminated.
struct Span {
    const char* text;
    std::size_t length;
};

// One word: its key, its value (empty when it has no '=' or nothing after
// it), and the whole of it as the user wrote it, for messages.
struct Word {
    Span whole;
    Span key;
    Span value;
    bool has_equals;
};

std::size_t skip(const char* text, std::size_t length, std::size_t from, bool (*skipped)(char))
{
    while (from < length && skipped(text[from])) {
        ++from;
    }
    return from;
}

// The word that starts at or after `from`, or one whose whole is empty at
// the end. Blanks may stand on either side of its '='; a value after blanks
// that holds an '=' of its own is the next word's key, and this word has no
// value. A value right after the '=' is the word's, whatever it holds, so
// that a refusal quotes all of it.
Word next_word(const char* text, std::size_t length, std::size_t& from)
{
    from = skip(text, length, from, is_separator);
    const std::size_t start = from;
    while (from < length && !is_separator(text[from]) && text[from] != '=') {
        ++from;
    }
    Word word{{text + start, 0}, {text + start, from - start}, {text + from, 0}, false};
    const std::size_t equals = skip(text, length, from, is_blank);
    if (equals < length && text[equals] == '=') {
        word.has_equals = true;
        from = equals + 1;
        const std::size_t value = skip(text, length, from, is_blank);
        std::size_t end = value;
        while (end < length && !is_separator(text[end])) {
            ++end;
        }
        const bool next_key = value > from && std::memchr(text + value, '=', end - value) != nullptr;
        if (end > value && !next_key) {
            word.value = Span{text + value, end - value};
            from = end;
        }
    }
    word.whole.length = from - start;
    return word;
}

const Key* find_key(Span key)
{
    for (const Key& candidate : KEYS) {
        if (std::strlen(candidate.name) == key.length && std::memcmp(candidate.name, key.text, key.length) == 0) {
            return &candidate;
        }
    }
    return nullptr;
}

// A decimal count from 1 to `largest`, digits only.
bool read_count(Span value, int64_t largest, int64_t& count)
{
    if (value.length == 0) {
        return false;
    }
    count = 0;
    for (std::size_t k = 0; k < value.length; ++k) {
        const char c = value.text[k];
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

// "key=value words with the keys seed, fibres and threads, each at most
// once", or, for a model that reads none, "no key=value word (this model
// reads none)".
void describe_keys(uint32_t readable, char* text, std::size_t size)
{
    if (readable == NO_LOADER_WORDS) {
        std::snprintf(text, size, "no key=value word (this model reads none)");
        return;
    }
    int listed = 0;
    int total = 0;
    for (const Key& key : KEYS) {
        total += (readable & key.bit) != 0;
    }
    std::size_t used = static_cast<std::size_t>(
        std::snprintf(text, size, "key=value words with the key%s ", total == 1 ? "" : "s"));
    for (const Key& key : KEYS) {
        if ((readable & key.bit) == 0) {
            continue;
        }
        ++listed;
        const char* joint = listed == 1 ? "" : (listed == total ? " and " : ", ");
        used += static_cast<std::size_t>(std::snprintf(text + used, size - used, "%s%s", joint, key.name));
    }
    std::snprintf(text + used, size - used, ", %s", total == 1 ? "at most once" : "each at most once");
}

LoaderWords refused(LoaderWords words, WordsVerdict verdict, Span word, const char* expected)
{
    words.verdict = verdict;
    words.word = word.text;
    words.word_length = word.length;
    std::snprintf(words.expected, sizeof words.expected, "%s", expected);
    return words;
}

}  // namespace

LoaderWords read_loader_words(const char* text, std::size_t length, uint32_t readable)
{
    LoaderWords words{WordsVerdict::read, DEFAULTS, nullptr, 0, {}};
    if (text == nullptr || std::memchr(text, '=', length) == nullptr) {
        return words;
    }
    uint32_t seen = 0;
    for (std::size_t from = 0; from < length;) {
        const Word word = next_word(text, length, from);
        if (word.whole.length == 0) {
            break;
        }
        const Key* key = word.has_equals ? find_key(word.key) : nullptr;
        if (key == nullptr || (readable & key->bit) == 0 || (seen & key->bit) != 0) {
            char expected[sizeof words.expected];
            describe_keys(readable, expected, sizeof expected);
            return refused(words, WordsVerdict::bad_word, word.whole, expected);
        }
        seen |= key->bit;
        bool read = true;
        if (key->bit == LOADER_SEED) {
            words.options.seed = read_seed_value(word.value.text, word.value.length);
            if (words.options.seed.verdict == SeedVerdict::malformed) {
                return refused(words, WordsVerdict::bad_seed, word.whole, key->expected);
            }
        } else if (key->bit == LOADER_FIBRES) {
            read = read_count(word.value, MAX_FIBRES, words.options.fibres);
        } else if (key->bit == LOADER_NEURONS) {
            read = read_count(word.value, MAX_NEURONS, words.options.neurons);
        } else {
            int64_t threads = 0;
            read = read_count(word.value, MAX_THREADS, threads);
            words.options.threads = static_cast<int32_t>(threads);
        }
        if (!read) {
            return refused(words, WordsVerdict::bad_word, word.whole, key->expected);
        }
    }
    return words;
}

LoaderWords read_loader_argument(const char* argument)
{
    return read_loader_words(argument, argument == nullptr ? 0 : std::strlen(argument), EVERY_LOADER_WORD);
}

const char* loader_key_name(uint32_t bit)
{
    for (const Key& key : KEYS) {
        if (key.bit == bit) {
            return key.name;
        }
    }
    return nullptr;
}

SeedWord read_seed_argument(const char* argument)
{
    // The verdict is not looked at: "seed=7 fibres=0" is refused as a whole, yet gives seed 7
    // here.
    return read_loader_argument(argument).options.seed;
}
