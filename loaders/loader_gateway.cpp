#include "loaders/loader_gateway.h"

#include <cstddef>
#include <cstdio>

#include "commands/argument.h"
#include "mex/failure.h"
#include "mex/handle.h"
#include "mex/output_count.h"
#include "mex/text_argument.h"
#include "module/build_descriptor.h"
#include "models/common/seed_argument.h"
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

// At most the first 40 characters, each one that cannot be printed as '?'.
void quote_text(const ArgumentText& argument, char* quoted, std::size_t size)
{
    constexpr std::size_t SHOWN = 40;
    std::size_t out = 0;
    for (std::size_t k = 0; k < argument.length && k < SHOWN && out + 1 < size; ++k) {
        const unsigned char c = static_cast<unsigned char>(argument.text[k]);
        quoted[out++] = (c >= ' ' && c <= '~') ? static_cast<char>(c) : '?';
    }
    const char* more = argument.length > SHOWN ? "..." : "";
    std::snprintf(quoted + out, size - out, "%s", more);
}

Failure check_seed(const ModelEntry& model, const ArgumentText& argument)
{
    if (!model.takes_seed || read_seed_word(argument.text, argument.length).verdict != SeedVerdict::malformed) {
        return Failure{};
    }
    char quoted[64];
    quote_text(argument, quoted, sizeof quoted);
    return refuse_argument(model.loader, "badSeed", {1, "argument"}, "%s expected, got '%s'", SEED_EXPECTED, quoted);
}

Failure load(const ModelEntry& model, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs >= 1) {
        if (Failure failure = refuse_string_array(model.loader, "badArgument", {1, "argument"}, prhs[0])) {
            return failure;
        }
    }
    const ArgumentText argument = argument_text(nrhs, prhs);
    if (Failure failure = check_seed(model, argument)) {
        return failure;
    }
    ModuleDescriptor* descriptor = build_descriptor(model.fill_slots, argument.text);
    if (descriptor == nullptr) {
        return fail(model.loader, "outOfMemory", "Allocate Module Runtime Error");
    }
    const uint32_t flags = model.steps_return_own_block ? MDX_HANDLE_OWN_BLOCK : 0;
    const uint64_t id = mdx_handles_add_flagged(descriptor, &owner_token, model.input_check, flags);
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
