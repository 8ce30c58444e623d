// mdx_begin(handle, frame_size, sample_rate): starts a run of the module.
#include <cfloat>
#include <cmath>
#include <limits>

#include "host/live_module.h"
#include "mex/arguments.h"
#include "mex/output_count.h"

namespace {

constexpr const char* COMMAND = "begin";
enum { IN_HANDLE, IN_FRAME_SIZE, IN_SAMPLE_RATE, IN_END };

Failure begin(const mxArray* prhs[])
{
    LiveModule module;
    if (Failure failure = module.open(COMMAND, prhs[IN_HANDLE])) {
        return failure;
    }
    double frame_size = 0;
    if (Failure failure = read_finite_scalar(COMMAND, {IN_FRAME_SIZE + 1, "frame_size"}, prhs[IN_FRAME_SIZE], &frame_size)) {
        return failure;
    }
    // Whole numbers arrive as doubles: 0.1 is added and the sum truncated.
    const double samples = std::trunc(frame_size + 0.1);
    if (!(samples >= 0 && samples <= INT32_MAX)) {
        return fail(COMMAND, "badArgument", "bad argument #2 'frame_size' (0 to %d samples expected, got %g)",
                    INT32_MAX, frame_size);
    }
    double sample_rate = 0;
    if (Failure failure = read_finite_scalar(COMMAND, {IN_SAMPLE_RATE + 1, "sample_rate"}, prhs[IN_SAMPLE_RATE], &sample_rate)) {
        return failure;
    }
    // A legacy module takes the rate in single precision.
    const double largest_rate = module.is_legacy() ? std::numeric_limits<float>::max() : DBL_MAX;
    if (!(sample_rate > 0 && sample_rate <= largest_rate)) {
        return fail(COMMAND, "badArgument", "bad argument #3 'sample_rate' (positive value up to %g expected, got %g)",
                    largest_rate, sample_rate);
    }
    module.descriptor().begin(module.instance(), static_cast<int32_t>(samples), sample_rate);
    return Failure{};
}

}  // namespace

void mexFunction(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[])
{
    raise_if_failed(check_output_count(COMMAND, nlhs, 0));
    if (nrhs != IN_END) {
        mexErrMsgIdAndTxt("mdx:begin:usage", "%s", "mdx_begin(handle, frame_size, sample_rate);");
    }
    raise_if_failed(begin(prhs));
}
