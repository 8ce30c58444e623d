#include "commands/model_opening.h"

#include <cstdio>

#include "commands/argument.h"
#include "models/common/loader_words.h"
#include "models/population/population.h"
#include "module/build_descriptor.h"

namespace {

// At most the first 40 characters of `length` at `text`, each one that
// cannot be printed as '?'.
void quote_text(const char* text, std::size_t length, char* quoted, std::size_t size)
{
    constexpr std::size_t SHOWN = 40;
    std::size_t out = 0;
    for (std::size_t k = 0; k < length && k < SHOWN && out + 1 < size; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        quoted[out++] = (c >= ' ' && c <= '~') ? static_cast<char>(c) : '?';
    }
    const char* more = length > SHOWN ? "..." : "";
    std::snprintf(quoted + out, size - out, "%s", more);
}

// The name of the lowest key among `keys`.
const char* key_name(unsigned keys)
{
    if ((keys & KEY_SEED) != 0) {
        return "seed";
    }
    if ((keys & KEY_FIBRES) != 0) {
        return "fibres";
    }
    return (keys & KEY_NEURONS) != 0 ? "neurons" : "threads";
}

// The keys a model reads: a neuron's population and threads, or a
// generator's seed, fibres and threads.
struct ModelKeys {
    unsigned keys;
    const char* named;  // the keys in words, for a refusal
};

ModelKeys keys_of(const ModelEntry& model)
{
    if (model.input == ModelInput::spike_trains) {
        return ModelKeys{model.population == nullptr ? 0u : KEY_NEURONS | KEY_THREADS, "neurons and threads"};
    }
    const unsigned population_keys = model.population == nullptr ? 0u : KEY_FIBRES | KEY_THREADS;
    return ModelKeys{(model.takes_seed ? KEY_SEED : 0u) | population_keys, "seed, fibres and threads"};
}

// The words of a model's argument; a model that reads no word ignores its
// argument, as it always did.
Failure read_options(const ModelEntry& model, const char* text, std::size_t length, LoaderOptions* options)
{
    *options = LoaderOptions{{SeedVerdict::absent, 0}, 1, 1, 0};
    const ModelKeys keys = keys_of(model);
    if (keys.keys == 0) {
        return Failure{};
    }
    const LoaderWords words = read_loader_words(text, length);
    if (const unsigned foreign = words.given & ~keys.keys) {
        return refuse_argument(model.loader, "badArgument", {1, "argument"},
                               "key=value words with the keys %s expected, got the key %s", keys.named,
                               key_name(foreign));
    }
    if (words.verdict != WordsVerdict::read) {
        char quoted[64];
        quote_text(words.word, words.word_length, quoted, sizeof quoted);
        return refuse_argument(model.loader, words.verdict == WordsVerdict::bad_seed ? "badSeed" : "badArgument",
                               {1, "argument"}, "%s expected, got '%s'", words.expected, quoted);
    }
    *options = words.options;
    return Failure{};
}

}  // namespace

Failure open_model(const ModelEntry& model, const char* text, std::size_t length, OpenedModel* opened)
{
    LoaderOptions options{};
    if (Failure failure = read_options(model, text, length, &options)) {
        return failure;
    }
    const bool population = model.input == ModelInput::spike_trains ? options.neurons > 0 : options.fibres > 1;
    const FillSlots fill_slots = population ? model.population->fill_population_slots : model.fill_slots;
    ModuleDescriptor* descriptor = build_descriptor(fill_slots, text);
    if (descriptor == nullptr) {
        return fail(model.loader, "outOfMemory", "Allocate Module Runtime Error");
    }
    opened->descriptor = descriptor;
    opened->input_check = population ? population_input_check : model.input_check;
    opened->input_shape = population ? population_input_shape : nullptr;
    return Failure{};
}
