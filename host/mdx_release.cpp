// mdx_release(handle): destroys the module and its descriptor. The handle
// is dead afterwards; every command refuses it.
#include "host/live_module.h"
#include "mex/output_count.h"

namespace {

Failure release(const mxArray* handle)
{
    LiveModule module;
    if (Failure failure = module.find("release", handle)) {
        return failure;
    }
    if (Failure failure = module.open("release")) {
        return failure;
    }
    module.release();
    return Failure{};
}

}  // namespace

void mexFunction(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[])
{
    raise_if_failed(check_output_count("release", nlhs, 0));
    if (nrhs != 1) {
        mexErrMsgIdAndTxt("mdx:release:usage", "%s", "mdx_release(handle);");
    }
    raise_if_failed(release(prhs[0]));
}
