// mdx_release(handle): destroys the module and its descriptor. The handle
// is dead afterwards; every command refuses it.
#include "host/live_module.h"

namespace {

Failure release(const mxArray* handle)
{
    LiveModule module;
    if (Failure failure = module.open("release", handle)) {
        return failure;
    }
    module.release();
    return Failure{};
}

}  // namespace

void mexFunction(int, mxArray*[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 1) {
        mexErrMsgIdAndTxt("mdx:release:usage", "%s", "mdx_release(handle);");
    }
    raise_if_failed(release(prhs[0]));
}
