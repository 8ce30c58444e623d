// signal_out = mdx_step(handle, signal_in[, ncols]): runs one frame.
#include <vector>

#include "commands/interruption.h"
#include "commands/step_call.h"
#include "commands/step_checks.h"
#include "host/live_module.h"
#include "mex/arguments.h"
#include "mex/array_data.h"
#include "mex/host_interrupt.h"
#include "mex/host_words.h"
#include "mex/output_count.h"
#include "mex/spike_array.h"

namespace {

// These index prhs from 0, while the argument numbers in STEP_SIGNAL and STEP_NCOLS count from 1.
enum { IN_HANDLE, IN_SIGNAL, IN_NCOLS };

constexpr const char* USAGE =
    "Usage:\n     signal_out = mdx_step(handle, signal_in);\n\t\t\t      \n Or: signal_out = mdx_step(handle, signal_in, ncols);";

// ncols stays 1, a single column, when the call leaves it out.
struct Frame {
    RealArray signal;
    int32_t ncols = 1;
};

Failure read_frame(int nrhs, const mxArray* prhs[], Frame* frame)
{
    if (Failure failure = read_real_array(STEP_COMMAND, STEP_SIGNAL, prhs[IN_SIGNAL], &frame->signal)) {
        return failure;
    }
    if (Failure failure = check_frame_length(frame->signal.count)) {
        return failure;
    }
    const mxArray* signal = prhs[IN_SIGNAL];
    const mwSize* sizes = mxGetDimensions(signal);
    const std::vector<int64_t> dimensions(sizes, sizes + mxGetNumberOfDimensions(signal));
    if (Failure failure = check_frame_dimensions(dimensions.data(), dimensions.size())) {
        return failure;
    }
    // With two arguments nrhs equals IN_NCOLS, so prhs[2] does not exist and must not be read.
    if (nrhs <= IN_NCOLS) {
        return Failure{};
    }
    double ncols = 0;
    if (Failure failure = read_finite_scalar(STEP_COMMAND, STEP_NCOLS, prhs[IN_NCOLS], &ncols)) {
        return failure;
    }
    return check_ncols(ncols, &frame->ncols);
}

// The arguments are checked between find() and open(), so a refused one costs no adapter. Failures
// are returned, not raised, so that module and frame are destroyed before mexFunction raises them.
Failure step(int nrhs, const mxArray* prhs[], mxArray** signal_out)
{
    LiveModule module;
    if (Failure failure = module.find(STEP_COMMAND, prhs[IN_HANDLE])) {
        return failure;
    }
    Frame frame;
    if (Failure failure = read_frame(nrhs, prhs, &frame)) {
        return failure;
    }
    if (Failure failure = module.open(STEP_COMMAND)) {
        return failure;
    }
    // An empty frame comes without data: the module gets an address all the
    // same, of one end of train that it has no reason to read.
    double no_input = END_OF_TRAIN;
    double* in = frame.signal.count > 0 ? frame.signal.values : &no_input;
    // Refused before the model's own checks see the instance; the mark stays until mdx_begin
    // clears it.
    if (module.run_broken()) {
        return refuse_broken_run(HOST_WORDS);
    }
    // mxGetN multiplies all sizes after the first: a 2x3x4 array would pass here as 2x12, had
    // read_frame not refused it.
    if (Failure failure = check_step_input(HOST_WORDS, module.input_shape(), module.input_check(), module.instance(),
                                           static_cast<int64_t>(mxGetM(prhs[IN_SIGNAL])),
                                           static_cast<int64_t>(mxGetN(prhs[IN_SIGNAL])), in, frame.signal.count)) {
        return failure;
    }

    // A model whose loader promised its own block on every step is spared
    // the frame-sized buffer.
    const mwSize rows = static_cast<mwSize>(frame.signal.count) / frame.ncols;
    const bool returns_own_block = module.steps_return_own_block();
    mxArray* supplied = returns_own_block ? nullptr : mxCreateDoubleMatrix(rows, frame.ncols, mxREAL);
    double unused = 0.0;
    double* const buffer = returns_own_block || rows == 0 ? &unused : real_doubles(supplied);
    SteppedFrame stepped;
    Failure failure;
    {
        // The braces end the watch right after the model run, so the shared request no longer
        // calls into this plug-in for the host's interrupt. failure and stepped are declared
        // outside because they are needed later.
        const HostInterruptWatch watch;
        failure = call_step(HOST_WORDS, module.descriptor(), returns_own_block, in, buffer, &stepped);
    }
    // Marked before the failure returns, or the next mdx_step would go on with a run that stopped
    // partway.
    if (stepped.interrupted) {
        module.set_run_broken(true);
    }
    // The supplied array is freed when it will not be the output: after a failure, or when the
    // model returned a block of its own.
    if (supplied != nullptr && (failure || stepped.block != nullptr)) {
        mxDestroyArray(supplied);
    }
    if (failure) {
        return failure;
    }
    *signal_out = stepped.block == nullptr ? supplied : spike_array(stepped.block.get(), stepped.count, frame.ncols);
    return Failure{};
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    raise_if_failed(check_output_count(STEP_COMMAND, nlhs, 1));
    if (nrhs < 2 || nrhs > 3) {
        mexErrMsgIdAndTxt("mdx:step:usage", "%s", USAGE);
    }
    // The host provides room for plhs[0] even when nlhs is 0, so the result can be stored without
    // looking at nlhs.
    raise_if_failed(step(nrhs, prhs, &plhs[0]));
}
