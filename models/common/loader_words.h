// The words of a loader's argument text: "key=value" words separated by
// spaces, tabs, newlines or commas, e.g. "seed=7 fibres=16",
// "fibres=1000,threads=4" or "seed = 7". Spaces, tabs and newlines may
// stand on either side of the '='.
//
//   seed=<integer>   the stream of fibre 1 (see seed_argument.h); fibre k
//                    draws the stream of seed + k - 1
//   fibres=<count>   fibres in the instance, 1 when absent
//   neurons=<count>  neurons in the instance; absent: one neuron of its own,
//                    no population
//   threads=<count>  threads one step splits the fibres or neurons across,
//                    1 when absent
//
// A text without any '=' says nothing and is ignored. Otherwise every word
// must be one of the keys the model reads (a set of LoaderWord bits, listed
// in its model table entry), each at most once, with a value of its kind:
// anything else is refused, and the loader names the word and what it
// should have been.
#pragma once

#include <cstddef>
#include <cstdint>

#include "models/common/seed_argument.h"

constexpr int64_t MAX_FIBRES = 1000000;
constexpr int32_t MAX_THREADS = 256;
constexpr int64_t MAX_NEURONS = 1000000;

// The keys, one bit each, so that a model's entry lists the ones it reads.
enum LoaderWord : uint32_t {
    LOADER_SEED = 1u << 0,
    LOADER_FIBRES = 1u << 1,
    LOADER_THREADS = 1u << 2,
    LOADER_NEURONS = 1u << 3,
};
constexpr uint32_t NO_LOADER_WORDS = 0;
constexpr uint32_t EVERY_LOADER_WORD = LOADER_SEED | LOADER_FIBRES | LOADER_THREADS | LOADER_NEURONS;

struct LoaderOptions {
    SeedWord seed;    // absent unless a seed word is given
    int64_t fibres;   // 1 to MAX_FIBRES
    int32_t threads;  // 1 to MAX_THREADS
    int64_t neurons;  // 1 to MAX_NEURONS, 0 when absent
};

enum class WordsVerdict {
    read,         // every word understood, or no '=' at all
    bad_seed,     // a seed word without an integer of the seed's range
    bad_word,     // any other word that cannot be taken
};

struct LoaderWords {
    WordsVerdict verdict;
    LoaderOptions options;   // when read; after bad_seed its seed is the malformed one
    const char* word;        // the refused word (not NUL-terminated), else null
    std::size_t word_length;
    char expected[160];      // what the refused word should have been, else empty
};

// Reads `length` characters of `text`, which may hold NUL characters, taking
// the keys of `readable` (LoaderWord bits); a NUL belongs to the word it is
// in (and makes that word unreadable).
LoaderWords read_loader_words(const char* text, std::size_t length, uint32_t readable);

// Reads the argument as a model's create gets it, already checked by its
// loader: a C string, or null. Every key is read.
LoaderWords read_loader_argument(const char* argument);

// The key of one LoaderWord bit ("seed", "fibres", ...), or null for a bit
// that is no key.
const char* loader_key_name(uint32_t bit);

// The seed word among the words of a model's argument: a C string, or null.
SeedWord read_seed_argument(const char* argument);
