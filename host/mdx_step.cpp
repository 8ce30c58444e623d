// signal_out = mdx_step(handle, signal_in[, ncols]): runs one frame.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/live_module.h"
#include "mex/arguments.h"
#include "mex/array_data.h"
#include "mex/output_count.h"
#include "module/run_limits.h"

namespace {

constexpr const char* COMMAND = "step";
enum { IN_HANDLE, IN_SIGNAL, IN_NCOLS };

constexpr const char* USAGE =
    "Usage:\n     signal_out = mdx_step(handle, signal_in);\n\t\t\t      \n Or: signal_out = mdx_step(handle, signal_in, ncols);";

Failure read_ncols(int nrhs, const mxArray* prhs[], int32_t* ncols)
{
    *ncols = 1;
    if (nrhs <= IN_NCOLS) {
        return Failure{};
    }
    double value = 0;
    if (Failure failure = read_finite_scalar(COMMAND, {IN_NCOLS + 1, "ncols"}, prhs[IN_NCOLS], &value)) {
        return failure;
    }
    const double rounded = std::floor(value + 0.5);
    if (!(rounded >= 1 && rounded <= INT32_MAX)) {
        return fail(COMMAND, "badArgument", "bad argument #3 'ncols' (at least 1 column after rounding expected, got %g)",
                    value);
    }
    // Every result of a non-empty list holds at least one whole row. A row
    // wider than the longest list a step may give is padding that the host
    // may not be able to make, and it would fail only after the model had
    // stepped; so it is refused here, before the model is touched.
    if (rounded > static_cast<double>(MAX_EXPECTED_OUTPUT)) {
        return fail(COMMAND, "outOfMemory",
                    "bad argument #3 'ncols' (at most %lld columns expected, got %g: a result that wide cannot be made)",
                    static_cast<long long>(MAX_EXPECTED_OUTPUT), rounded);
    }
    *ncols = static_cast<int32_t>(rounded);
    return Failure{};
}

Failure refuse_input(const InputVerdict& verdict, const double* data)
{
    switch (verdict.status) {
    case INPUT_TOO_SHORT:
        if (verdict.unit == INPUT_UNIT_TRAINS) {
            return fail(COMMAND, "inputTooShort",
                        "bad argument #2 'signal_in' (%lld %s ended by a negative value expected, got %lld)",
                        static_cast<long long>(verdict.expected), verdict.expected == 1 ? "train" : "trains each",
                        static_cast<long long>(verdict.found));
        }
        return fail(COMMAND, "inputTooShort", "bad argument #2 'signal_in' (%lld %s for a frame expected, got %lld)",
                    static_cast<long long>(verdict.expected), verdict.expected == 1 ? "value" : "values",
                    static_cast<long long>(verdict.found));
    case INPUT_NOT_FINITE:
        return fail(COMMAND, "badArgument", "bad argument #2 'signal_in' (finite values expected, got %g at element %lld)",
                    data[verdict.found], static_cast<long long>(verdict.found + 1));
    case INPUT_NOT_ORDERED:
        return fail(COMMAND, "notOrdered",
                    "bad argument #2 'signal_in' (spike times that do not go back within a train expected, got %g "
                    "after %g at element %lld, in train %lld)",
                    data[verdict.found], data[verdict.found - 1], static_cast<long long>(verdict.found + 1),
                    static_cast<long long>(verdict.expected + 1));
    case INPUT_NOT_STARTED:
        return fail(COMMAND, "notStarted", "the module is not started: call mdx_begin first");
    case INPUT_TOO_LARGE:
        return fail(COMMAND, "outputTooLarge",
                    "bad argument #2 'signal_in' (a frame of at most %lld output values expected, these rates "
                    "give about %lld: use shorter frames or fewer repetitions)",
                    static_cast<long long>(verdict.expected), static_cast<long long>(verdict.found));
    case INPUT_NOT_CONFIGURED:
        return fail(COMMAND, "notConfigured",
                    "the module's properties are incomplete: set SynapseStrength after NumChannels");
    default:
        return fail(COMMAND, "restartNeeded",
                    "the module's properties changed since mdx_begin: call mdx_finish and mdx_begin first");
    }
}

// The module's own block as ncols columns in column-major order. A count
// that is not a multiple of ncols gets a partly filled last row whose unused
// cells hold END_OF_TRAIN, so that no value is dropped.
mxArray* copy_block(const double* block, int32_t count, int32_t ncols)
{
    const mwSize rows = (static_cast<mwSize>(count) + ncols - 1) / ncols;
    mxArray* result = mxCreateDoubleMatrix(rows, ncols, mxREAL);
    if (rows > 0) {
        double* cells = real_doubles(result);
        std::memcpy(cells, block, static_cast<std::size_t>(count) * sizeof(double));
        std::fill(cells + count, cells + rows * ncols, END_OF_TRAIN);
    }
    return result;
}

Failure step(int nrhs, const mxArray* prhs[], mxArray** signal_out)
{
    LiveModule module;
    if (Failure failure = module.open(COMMAND, prhs[IN_HANDLE])) {
        return failure;
    }
    const mxArray* signal_in = prhs[IN_SIGNAL];
    if (!is_real_double(signal_in)) {
        return bad_argument(COMMAND, {IN_SIGNAL + 1, "signal_in"}, "real double array", signal_in);
    }
    const mwSize total = mxGetNumberOfElements(signal_in);
    if (total > static_cast<mwSize>(INT32_MAX)) {
        return fail(COMMAND, "badArgument", "bad argument #2 'signal_in' (at most %d values expected, got %zu)",
                    INT32_MAX, static_cast<std::size_t>(total));
    }
    int32_t ncols = 1;
    if (Failure failure = read_ncols(nrhs, prhs, &ncols)) {
        return failure;
    }
    // An empty input may come as null: the module gets an address all the
    // same, of one end of train that it has no reason to read.
    double no_input = END_OF_TRAIN;
    double* in = total > 0 ? real_doubles(signal_in) : &no_input;
    if (module.input_check() != nullptr) {
        const InputVerdict verdict = module.input_check()(module.instance(), in, static_cast<int64_t>(total));
        if (verdict.status != INPUT_OK) {
            return refuse_input(verdict, in);
        }
    }

    // A model whose loader promised its own block on every step is spared
    // the frame-sized buffer; the one spare double only shows whether it
    // kept that promise.
    const mwSize rows = static_cast<mwSize>(total) / ncols;
    const bool returns_own_block = module.steps_return_own_block();
    mxArray* supplied = returns_own_block ? nullptr : mxCreateDoubleMatrix(rows, ncols, mxREAL);
    double unused = 0.0;
    double* const buffer = returns_own_block || rows * ncols == 0 ? &unused : real_doubles(supplied);
    double* out = buffer;
    const int32_t count = module.descriptor().step(module.instance(), &in, &out);
    if (out == buffer) {
        *signal_out = returns_own_block ? mxCreateDoubleMatrix(rows, ncols, mxREAL) : supplied;
        return Failure{};
    }
    if (supplied != nullptr) {
        mxDestroyArray(supplied);
    }
    // Held so that it is freed also when the host cannot make the result
    // and leaves this frame by unwinding it.
    const std::unique_ptr<double, decltype(&std::free)> block(out, std::free);
    if (out == nullptr) {
        return fail(COMMAND, "outOfMemory", "out of memory for the module's output");
    }
    if (count < 0) {
        return fail(COMMAND, "badOutput", "the module returned a negative count (%d)", count);
    }
    *signal_out = copy_block(block.get(), count, ncols);
    return Failure{};
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    raise_if_failed(check_output_count(COMMAND, nlhs, 1));
    if (nrhs < 2 || nrhs > 3) {
        mexErrMsgIdAndTxt("mdx:step:usage", "%s", USAGE);
    }
    raise_if_failed(step(nrhs, prhs, &plhs[0]));
}
