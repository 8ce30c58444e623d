// The gateway of a command whose one argument is the handle: it gives no
// output, checks the handle, opens the module and does `act` on it.
#pragma once

#include "host/live_module.h"

using ModuleAct = void (*)(LiveModule& module);

void run_handle_command(const char* command, const char* usage, ModuleAct act, int nlhs, int nrhs,
                        const mxArray* prhs[]);
