// mdx_finish(handle): ends the module's run; it may begin again.
#include "host/live_module.h"

namespace {

Failure finish(const mxArray* handle)
{
    LiveModule module;
    if (Failure failure = module.open("finish", handle)) {
        return failure;
    }
    module.descriptor().finish(module.instance());
    return Failure{};
}

}  // namespace

void mexFunction(int, mxArray*[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 1) {
        mexErrMsgIdAndTxt("mdx:finish:usage", "%s", "mdx_finish(handle);");
    }
    raise_if_failed(finish(prhs[0]));
}
