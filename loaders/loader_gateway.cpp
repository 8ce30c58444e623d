#include "loaders/loader_gateway.h"

#include <cstddef>
#include <cstdio>

#include "commands/argument.h"
#include "mex/failure.h"
#include "mex/handle.h"
#include "mex/output_count.h"
#include "mex/text_argument.h"
#include "models/common/loader_words.h"
#include "models/population/population.h"
#include "module/build_descriptor.h"
#include "runtime/live_handles.h"

namespace {

// Unique per plug-in: marks the table entries this loader owns.
const char owner_token = 0;

void release_owned_record(void* record)
{
    release_descriptor(static_cast<ModuleDescriptor*>(record));
}

// When the host unloads this plug-in its routines vanish: no handle may
// still point at them, so every instance it made is destroyed first.
void release_all_owned()
{
    mdx_handles_remove_owner(&owner_token, release_owned_record);
}

// A loader's first argument: every character of it, NUL characters included,
// then a NUL; a string scalar's text likewise. The buffer belongs to the host
// and is reclaimed when the command returns.
struct ArgumentText {
    char* text = nullptr;  // null when the argument is no character array
    std::size_t length = 0;
};

ArgumentText argument_text(int nrhs, const mxArray* prhs[])
{
    const mxArray* characters = nrhs < 1 ? nullptr : text_array(prhs[0]);
    if (characters == nullptr) {
        return ArgumentText{};
    }
    const mwSize length = mxGetM(characters) * mxGetN(characters);
    auto* text = static_cast<char*>(mxCalloc(length + 1, 1));
    mxGetString(characters, text, length + 1);
    return ArgumentText{text, static_cast<std::size_t>(length)};
}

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

// The words of a generator's argument; a model that reads no seed ignores
// its argument, as it always did.
Failure read_options(const ModelEntry& model, const ArgumentText& argument, LoaderOptions* options)
{
    *options = LoaderOptions{{SeedVerdict::absent, 0}, 1, 1};
    if (!model.takes_seed) {
        return Failure{};
    }
    const LoaderWords words = read_loader_words(argument.text, argument.length);
    char quoted[64];
    if (words.verdict != WordsVerdict::read) {
        quote_text(words.word, words.word_length, quoted, sizeof quoted);
        return refuse_argument(model.loader, words.verdict == WordsVerdict::bad_seed ? "badSeed" : "badArgument",
                               {1, "argument"}, "%s expected, got '%s'", words.expected, quoted);
    }
    if (words.options.fibres > 1 && model.fibres == nullptr) {
        return refuse_argument(model.loader, "badArgument", {1, "argument"},
                               "fibres=1 expected: this model runs one fibre per handle, got %lld",
                               static_cast<long long>(words.options.fibres));
    }
    *options = words.options;
    return Failure{};
}

// One instance of the model, or, for more than one fibre, a population of
// them with its own check and shape.
struct Build {
    FillSlots fill_slots;
    InputCheck input_check;
    InputShape input_shape;
};

Build build_for(const ModelEntry& model, const LoaderOptions& options)
{
    if (options.fibres > 1) {
        return Build{model.fibres->fill_population_slots, population_input_check, population_input_shape};
    }
    return Build{model.fill_slots, model.input_check, nullptr};
}

Failure load(const ModelEntry& model, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs >= 1) {
        if (Failure failure = refuse_string_array(model.loader, "badArgument", {1, "argument"}, prhs[0])) {
            return failure;
        }
    }
    const ArgumentText argument = argument_text(nrhs, prhs);
    LoaderOptions options{};
    if (Failure failure = read_options(model, argument, &options)) {
        return failure;
    }
    const Build build = build_for(model, options);
    ModuleDescriptor* descriptor = build_descriptor(build.fill_slots, argument.text);
    if (descriptor == nullptr) {
        return fail(model.loader, "outOfMemory", "Allocate Module Runtime Error");
    }
    const uint32_t flags = model.steps_return_own_block ? MDX_HANDLE_OWN_BLOCK : 0;
    const uint64_t id =
        mdx_handles_add_shaped(descriptor, &owner_token, build.input_check, build.input_shape, flags);
    if (id == 0) {
        release_descriptor(descriptor);
        return fail(model.loader, "outOfMemory", "Allocate Module Runtime Error");
    }
    plhs[0] = make_handle(id);
    return Failure{};
}

}  // namespace

void run_loader(const ModelEntry& model, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    mexAtExit(release_all_owned);
    raise_if_failed(check_output_count(model.loader, nlhs, 1));
    raise_if_failed(load(model, plhs, nrhs, prhs));
}
