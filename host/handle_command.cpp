/*
 * Checks the argument counts, then lets act_on find, open and act on the module.
 */
#include "host/handle_command.h"

#include "mex/output_count.h"

namespace {

Failure act_on(const char* command, ModuleAct act, const mxArray* handle)
{
    LiveModule module;
    if (Failure failure = module.find_and_open(command, handle)) {
        return failure;
    }
    act(module);
    return Failure{};
}

}  // namespace

void run_handle_command(const char* command, const char* usage, ModuleAct act, int nlhs, int nrhs,
                        const mxArray* prhs[])
{
    raise_if_failed(check_output_count(command, nlhs, 0));
    if (nrhs != 1) {
        raise_if_failed(fail(command, "usage", "%s", usage));
    }
    // Raised only after act_on has returned and destroyed its LiveModule, since the host may leave
    // this frame without unwinding it.
    raise_if_failed(act_on(command, act, prhs[0]));
}
