// mdx_finish(handle): ends the module's run; it may begin again.
#include "host/handle_command.h"

void mexFunction(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[])
{
    run_handle_command("finish", "mdx_finish(handle);",
                       [](LiveModule& module) { module.descriptor().finish(module.instance()); }, nlhs, nrhs, prhs);
}
