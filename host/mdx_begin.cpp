// mdx_begin(handle, frame_size, sample_rate): starts a run of the module.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include "host/live_module.h"
#include "mex/arguments.h"
#include "mex/output_count.h"
#include "module/run_limits.h"

namespace {

constexpr const char* COMMAND = "begin";
enum { IN_HANDLE, IN_FRAME_SIZE, IN_SAMPLE_RATE, IN_END };

// The rate as the module receives it: a legacy module takes it in single
// precision. Only called with a rate that single precision can hold.
double delivered_rate(const LiveModule& module, double sample_rate)
{
    return module.is_legacy() ? static_cast<double>(static_cast<float>(sample_rate)) : sample_rate;
}

// The refusal of a sample rate, with the range that frames of `frame_size`
// samples can run at: the lowest rate keeps the frame duration finite (for a
// legacy module, the rate above 0 in single precision), the highest a
// generator's threshold.
Failure refuse_sample_rate(const LiveModule& module, int32_t frame_size, double sample_rate)
{
    const double lowest = module.is_legacy() ? static_cast<double>(std::numeric_limits<float>::denorm_min())
                                             : std::max(frame_size, 1) / DBL_MAX;
    const double highest = module.is_legacy() ? static_cast<double>(FLT_MAX) : MAX_SAMPLE_RATE;
    return fail(COMMAND, "badArgument",
                "bad argument #3 'sample_rate' (a rate from about %.4g to %.4g samples per second expected for "
                "frames of %d samples, got %g)",
                lowest, highest, frame_size, sample_rate);
}

// The frame size as given, and as the samples it rounds to.
struct FrameSize {
    double given = 0;
    int32_t samples = 0;
};

Failure start_run(const mxArray* prhs[], FrameSize* frame)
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
    const auto frame_samples = static_cast<int32_t>(samples);
    *frame = FrameSize{frame_size, frame_samples};
    double sample_rate = 0;
    if (Failure failure = read_finite_scalar(COMMAND, {IN_SAMPLE_RATE + 1, "sample_rate"}, prhs[IN_SAMPLE_RATE], &sample_rate)) {
        return failure;
    }
    const bool fits_module = !module.is_legacy() || std::fabs(sample_rate) <= FLT_MAX;
    if (!fits_module || !is_runnable_frame(frame_samples, delivered_rate(module, sample_rate))) {
        return refuse_sample_rate(module, frame_samples, sample_rate);
    }
    module.descriptor().begin(module.instance(), frame_samples, sample_rate);
    // A model that could not start its run (no memory for it) says so
    // through its input check, which needs no input to tell.
    if (module.input_check() != nullptr
        && module.input_check()(module.instance(), nullptr, 0).status == INPUT_NOT_STARTED) {
        return fail(COMMAND, "notStarted",
                    "the module could not start a run of %d samples per frame at %g samples per second and has "
                    "no run now",
                    frame_samples, sample_rate);
    }
    return Failure{};
}

// Starts the run; then, with the module out of scope, warns of a frame size
// above 0 that rounded to no sample, which a duration given in seconds
// where the samples go does.
Failure begin(const mxArray* prhs[])
{
    FrameSize frame;
    const Failure failure = start_run(prhs, &frame);
    if (!failure && frame.given > 0 && frame.samples == 0) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "frame_size %g gives frames of 0 samples (it counts samples per frame, not seconds)", frame.given);
        warn(COMMAND, "emptyFrame", text);
    }
    return failure;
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
