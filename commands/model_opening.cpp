#include "commands/model_opening.h"

#include <cstdio>

#include "commands/argument.h"
#include "models/common/loader_words.h"
#include "models/population/population.h"
#include "models/population/population_model.h"
#include "module/build_descriptor.h"

namespace {

// At most the first 40 characters of `length` at `text`, a NUL as \0 and
// each other one that cannot be printed as '?'.
void quote_text(const char* text, std::size_t length, char* quoted, std::size_t size)
{
    constexpr std::size_t SHOWN = 40;
    std::size_t out = 0;
    for (std::size_t k = 0; k < length && k < SHOWN && out + 2 < size; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c == '\0') {
            quoted[out++] = '\\';
            quoted[out++] = '0';
        } else {
            quoted[out++] = (c >= ' ' && c <= '~') ? static_cast<char>(c) : '?';
        }
    }
    const char* more = length > SHOWN ? "..." : "";
    std::snprintf(quoted + out, size - out, "%s", more);
}

// The words of a loader's argument, of the keys the model reads.
Failure read_options(const ModelEntry& model, const char* text, std::size_t length, LoaderOptions* options)
{
    const LoaderWords words = read_loader_words(text, length, model.loader_words);
    if (words.verdict != WordsVerdict::read) {
        char quoted[96];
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
    // A neuron's population is asked for by its count, whatever it is; a
    // generator of one fibre is the single generator.
    const bool population = options.neurons > 0 || options.fibres > 1;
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
