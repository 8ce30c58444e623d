#include "commands/model_opening.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "commands/argument.h"
#include "models/common/loader_words.h"
#include "models/population/population.h"
#include "models/population/lanes/lane_path.h"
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

// The names of the lane paths that run here, widest first.
void running_paths(char* names, std::size_t size)
{
    names[0] = '\0';
    for (const LanePath path : WIDEST_FIRST) {
        if (lane_path_runs(path)) {
            const std::size_t used = std::strlen(names);
            std::snprintf(names + used, size - used, "%s%s", used > 0 ? ", " : "", lane_path_name(path));
        }
    }
}

// Given once in a process (in each plug-in of a host), with the first
// population of a model with lanes: a front cannot tell otherwise that
// MDX_LANES was passed over.
Warning lanes_not_honoured_once()
{
    static std::atomic<bool> given{false};
    const LaneSetting& setting = lane_setting();
    if (setting.choice.honoured || given.exchange(true)) {
        return Warning{};
    }
    char quoted[96];
    quote_text(setting.asked, std::strlen(setting.asked), quoted, sizeof quoted);
    char running[64];
    running_paths(running, sizeof running);
    return caution("lanes", "notHonoured",
                   "MDX_LANES is '%s', which names no lane path that runs here (%s): populations take %s", quoted,
                   running, lane_path_name(setting.choice.path));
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
    if (population && model.has_lanes) {
        opened->warning = lanes_not_honoured_once();
    }
    return Failure{};
}
