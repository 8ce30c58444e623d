// mdx_begin(handle, frame_size, sample_rate): starts a run of the module.
#include "commands/begin_checks.h"
#include "host/live_module.h"
#include "mex/arguments.h"
#include "mex/host_words.h"
#include "mex/output_count.h"

namespace {

// IN_END is one past the last index, so it equals the three arguments mexFunction requires; a new
// argument goes before it.
enum { IN_HANDLE, IN_FRAME_SIZE, IN_SAMPLE_RATE, IN_END };

struct Run {
    FrameSize frame;
    double sample_rate = 0;
};

// Stops at the first refusal. The frame size has to be read first, because the rate is checked
// against the sample count it gives.
Failure read_run(const mxArray* prhs[], bool single_precision, Run* run)
{
    double frame_size = 0;
    if (Failure failure = read_finite_scalar(BEGIN_COMMAND, BEGIN_FRAME_SIZE, prhs[IN_FRAME_SIZE], &frame_size)) {
        return failure;
    }
    if (Failure failure = check_frame_size(frame_size, &run->frame)) {
        return failure;
    }
    if (Failure failure = read_finite_scalar(BEGIN_COMMAND, BEGIN_SAMPLE_RATE, prhs[IN_SAMPLE_RATE], &run->sample_rate)) {
        return failure;
    }
    return check_sample_rate(run->frame.samples, run->sample_rate, single_precision);
}

Failure start_run(const mxArray* prhs[], Run* run)
{
    LiveModule module;
    if (Failure failure = module.find(BEGIN_COMMAND, prhs[IN_HANDLE])) {
        return failure;
    }
    // Sits between find() and open(): is_legacy() can be answered only from find() on, and a
    // refused argument returns before any adapter is built.
    if (Failure failure = read_run(prhs, module.is_legacy(), run)) {
        return failure;
    }
    if (Failure failure = module.open(BEGIN_COMMAND)) {
        return failure;
    }
    module.descriptor().begin(module.instance(), run->frame.samples, run->sample_rate);
    // Lets mdx_step run again after an interrupted step. The mark is cleared once begin has been
    // called, even if the check below then fails.
    module.set_run_broken(false);
    return check_run_started(HOST_WORDS, module.input_check(), module.instance(), run->frame.samples,
                             run->sample_rate);
}

// Starts the run; then, with the module out of scope, warns of a frame size
// that rounded to no sample.
Failure begin(const mxArray* prhs[])
{
    Run run;
    const Failure failure = start_run(prhs, &run);
    if (!failure) {
        warn(empty_frame_warning(run.frame));
    }
    return failure;
}

}  // namespace

void mexFunction(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[])
{
    raise_if_failed(check_output_count(BEGIN_COMMAND, nlhs, 0));
    if (nrhs != IN_END) {
        mexErrMsgIdAndTxt("mdx:begin:usage", "%s", "mdx_begin(handle, frame_size, sample_rate);");
    }
    // Raised only after begin() has returned and its LiveModule is gone, since the host's error
    // may leave without unwinding.
    raise_if_failed(begin(prhs));
}
