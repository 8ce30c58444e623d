// mdx_release(handle): destroys the module and its descriptor. The handle
// is dead afterwards; every command refuses it.
#include "host/handle_command.h"

void mexFunction(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[])
{
    run_handle_command("release", "mdx_release(handle);", [](LiveModule& module) { module.release(); }, nlhs, nrhs,
                       prhs);
}
