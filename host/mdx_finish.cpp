// mdx_finish(handle): ends the module's run; it may begin again.
#include "host/live_module.h"
#include "mex/output_count.h"

namespace {

Failure finish(const mxArray* handle)
{
    LiveModule module;
    if (Failure failure = module.find("finish", handle)) {
        return failure;
    }
    if (Failure failure = module.open("finish")) {
        return failure;
    }
    module.descriptor().finish(module.instance());
    return Failure{};
}

}  // namespace

void mexFunction(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[])
{
    raise_if_failed(check_output_count("finish", nlhs, 0));
    if (nrhs != 1) {
        mexErrMsgIdAndTxt("mdx:finish:usage", "%s", "mdx_finish(handle);");
    }
    raise_if_failed(finish(prhs[0]));
}
