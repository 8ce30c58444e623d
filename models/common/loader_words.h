// The words of a model's argument text: "key=value" words separated by
// spaces or commas, e.g. "seed=7 fibres=16" or "fibres=1000,threads=4".
//
//   seed=<integer>   a generator's stream of fibre 1 (see seed_argument.h);
//                    fibre k draws the stream of seed + k - 1
//   fibres=<count>   a generator's fibres in the instance, 1 when absent
//   neurons=<count>  a neuron's instances in one handle; absent: one neuron
//                    of its own, no population
//   threads=<count>  threads one step splits the instances across, 1 when absent
//
// A text without any key word (no '=' after the first character of a word)
// says nothing and is ignored, as every text was before words existed.
// Otherwise every word must be one of the keys above, each at most once,
// with a value of its kind: anything else is refused, and the loader names
// the word and what it should have been.
#pragma once

#include <cstddef>
#include <cstdint>

#include "models/common/seed_argument.h"

constexpr int64_t MAX_FIBRES = 1000000;
constexpr int32_t MAX_THREADS = 256;

constexpr int64_t MAX_NEURONS = 1000000;

struct LoaderOptions {
    SeedWord seed;    // absent unless a seed word is given
    int64_t fibres;   // 1 to MAX_FIBRES
    int32_t threads;  // 1 to MAX_THREADS
    int64_t neurons;  // 1 to MAX_NEURONS, 0 when absent
};

// Each key, as a bit of LoaderWords::given.
enum LoaderKey : unsigned {
    KEY_SEED = 1u,
    KEY_FIBRES = 2u,
    KEY_THREADS = 4u,
    KEY_NEURONS = 8u,
};

enum class WordsVerdict {
    read,         // every word understood, or no key word at all
    bad_seed,     // a seed word without an integer of the seed's range
    bad_word,     // any other word that cannot be taken
};

struct LoaderWords {
    WordsVerdict verdict;
    LoaderOptions options;   // when read; after bad_seed its seed is the malformed one
    const char* word;        // the refused word (not NUL-terminated), else null
    std::size_t word_length;
    const char* expected;    // what the refused word should have been
    unsigned given;          // the LoaderKey bits of the keys read
};

// Reads `length` characters of `text`, which may hold NUL characters; a NUL
// belongs to the word it is in (and makes that word unreadable).
LoaderWords read_loader_words(const char* text, std::size_t length);

// Reads the argument as a model's create gets it: a C string, or null.
LoaderWords read_loader_argument(const char* argument);

// The seed word among the words of a model's argument: a C string, or null.
SeedWord read_seed_argument(const char* argument);
