#include "loaders/loader_gateway.h"

#include <cstddef>
#include <new>
#include <string>

#include "commands/argument.h"
#include "commands/host_text.h"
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

// A loader's first argument: every character of it as bytes, NUL characters
// included (see host_text.h); a string scalar's text likewise.
struct ArgumentText {
    bool given = false;  // false when the argument is no character array
    std::string bytes;
};

Failure read_argument_text(const ModelEntry& model, int nrhs, const mxArray* prhs[], ArgumentText* argument)
{
    const mxArray* characters = nrhs < 1 ? nullptr : text_array(prhs[0]);
    if (characters == nullptr) {
        return Failure{};
    }
    try {
        argument->bytes = text_bytes(mxGetChars(characters), mxGetNumberOfElements(characters));
    } catch (const std::bad_alloc&) {
        return fail(model.loader, "outOfMemory", "Allocate Module Runtime Error");
    }
    argument->given = true;
    return Failure{};
}

// The warning of the opening, if any, goes to `warning`, for the front to
// give once nothing of the load is left to release.
Failure load(const ModelEntry& model, mxArray* plhs[], int nrhs, const mxArray* prhs[], Warning* warning)
{
    if (nrhs >= 1) {
        if (Failure failure = refuse_string_array(model.loader, "badArgument", {1, "argument"}, prhs[0])) {
            return failure;
        }
    }
    ArgumentText argument;
    if (Failure failure = read_argument_text(model, nrhs, prhs, &argument)) {
        return failure;
    }
    OpenedModel opened;
    if (Failure failure = open_model(model, argument.given ? argument.bytes.c_str() : nullptr, argument.bytes.size(),
                                     &opened)) {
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
    *warning = opened.warning;
    return Failure{};
}

}  // namespace

void run_loader(const ModelEntry& model, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    mexAtExit(release_all_owned);
    share_interrupt_request();
    raise_if_failed(check_output_count(model.loader, nlhs, 1));
    Warning warning;
    raise_if_failed(load(model, plhs, nrhs, prhs, &warning));
    warn(warning);
}
