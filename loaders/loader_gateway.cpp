#include "loaders/loader_gateway.h"

#include "mex/failure.h"
#include "mex/handle.h"
#include "mex/output_count.h"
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

// The first argument's text when it is a character array, else null. The
// buffer belongs to the host and is reclaimed when the command returns.
char* argument_string(int nrhs, const mxArray* prhs[])
{
    if (nrhs < 1 || !mxIsChar(prhs[0])) {
        return nullptr;
    }
    const mwSize length = mxGetM(prhs[0]) * mxGetN(prhs[0]);
    auto* text = static_cast<char*>(mxCalloc(length + 1, 1));
    mxGetString(prhs[0], text, length + 1);
    return text;
}

Failure load(const LoaderModel& model, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const char* argument = argument_string(nrhs, prhs);
    ModuleDescriptor* descriptor = build_descriptor(model.fill_slots, argument);
    if (descriptor == nullptr) {
        return fail(model.command, "outOfMemory", "Allocate Module Runtime Error");
    }
    const uint64_t id = mdx_handles_add(descriptor, &owner_token, model.input_check);
    if (id == 0) {
        release_descriptor(descriptor);
        return fail(model.command, "outOfMemory", "Allocate Module Runtime Error");
    }
    plhs[0] = make_handle(id);
    return Failure{};
}

}  // namespace

void run_loader(const LoaderModel& model, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    mexAtExit(release_all_owned);
    raise_if_failed(check_output_count(model.command, nlhs, 1));
    raise_if_failed(load(model, plhs, nrhs, prhs));
}
