#include "loaders/loader_gateway.h"

#include <cstddef>

#include "commands/argument.h"
#include "commands/model_opening.h"
#include "mex/failure.h"
#include "mex/handle.h"
#include "mex/host_interrupt.h"
#include "mex/output_count.h"
#include "mex/text_argument.h"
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

Failure load(const ModelEntry& model, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs >= 1) {
        if (Failure failure = refuse_string_array(model.loader, "badArgument", {1, "argument"}, prhs[0])) {
            return failure;
        }
    }
    const ArgumentText argument = argument_text(nrhs, prhs);
    OpenedModel opened;
    if (Failure failure = open_model(model, argument.text, argument.length, &opened)) {
        return failure;
    }
    ModuleDescriptor* descriptor = opened.descriptor;
    const uint32_t flags = model.steps_return_own_block ? MDX_HANDLE_OWN_BLOCK : 0;
    const uint64_t id =
        mdx_handles_add_shaped(descriptor, &owner_token, opened.input_check, opened.input_shape, flags);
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
    share_interrupt_request();
    raise_if_failed(check_output_count(model.loader, nlhs, 1));
    raise_if_failed(load(model, plhs, nrhs, prhs));
}
