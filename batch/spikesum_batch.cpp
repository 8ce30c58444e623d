// spikesum_batch: runs a private shot-noise neuron once over a whole input,
// as a single frame that spans the experiment's duration.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "module/build_descriptor.h"
#include "mex/arguments.h"
#include "mex/array_data.h"
#include "mex/failure.h"
#include "mex/mex_api.h"
#include "mex/output_count.h"
#include "models/model_table.h"

namespace {

constexpr const char* COMMAND = "spikesum_batch";
enum { IN_SPIKES, IN_CHANNELS, IN_PARA, IN_TDRES, IN_DUR, IN_DEAD_TIME };

const char* const help_lines[] = {
    "spiketime = spikesum_batch(spike_in, N, para, tdres, dur);\n",
    "spiketime = spikesum_batch(spike_in, N, para, tdres, dur, dead_time);\n",
    "  run the shot noise model with N input channels.\n",
    "Input Parameters : \n",
    "  spike_in -> one dimention array store the input spike time (in seconds) of each channel,\n",
    "              each channel ended with -1 and the spike time is in incremental order.\n",
    "              So two channel spike time should be something like [1e-3 5e-3 -1 3.5e-3 -1],\n",
    "              and even there is no spikes in the channel you should end the channel with -1\n",
    "  N        -> Number of input channels\n",
    "  para     -> 2*N array indicate the magnitude and time constant of each channel\n",
    "              The threshold of the model is always set as 1\n",
    "  tdres    -> time domain resolution to run the model\n",
    "  dur      -> experiment duration, all the spike time must be between [0 dur] (in second)\n",
    "  dead_time-> dead time of the shotnoise model after firing (default = 0 second)\n",
    "\n",
    "Output Parameters : \n",
    "  spiketime-> Output spike time of the shotnoise model, ended with -1\n",
    "",
};

struct BatchRun {
    double* spikes;  // never null: an empty spike_in points at no_spikes
    double no_spikes;
    int64_t spike_count;
    double channels;
    double* para;
    int32_t frame_size;
    double sample_rate;
    double dead_time;
};

const Argument spike_in_argument{IN_SPIKES + 1, "spike_in"};
const Argument channels_argument{IN_CHANNELS + 1, "N"};
const Argument para_argument{IN_PARA + 1, "para"};
const Argument tdres_argument{IN_TDRES + 1, "tdres"};
const Argument dur_argument{IN_DUR + 1, "dur"};
const Argument dead_time_argument{IN_DEAD_TIME + 1, "dead_time"};

void print_help()
{
    for (const char* const* line = help_lines; **line != '\0'; ++line) {
        mexPrintf("%s", *line);
    }
}

Failure read_arguments(int nrhs, const mxArray* prhs[], BatchRun* run)
{
    if (!is_real_double(prhs[IN_SPIKES])) {
        return bad_argument(COMMAND, spike_in_argument, "real double array", prhs[IN_SPIKES]);
    }
    run->spike_count = static_cast<int64_t>(mxGetNumberOfElements(prhs[IN_SPIKES]));
    run->no_spikes = END_OF_TRAIN;
    run->spikes = run->spike_count > 0 ? real_doubles(prhs[IN_SPIKES]) : &run->no_spikes;

    if (Failure failure = read_real_scalar(COMMAND, channels_argument, prhs[IN_CHANNELS], &run->channels)) {
        return failure;
    }
    if (!(run->channels >= 1 && run->channels <= INT32_MAX && run->channels == std::floor(run->channels))) {
        return fail(COMMAND, "badArgument", "bad argument #2 'N' (whole number of at least 1 expected, got %g)",
                    run->channels);
    }

    const double para_needed = 2 * run->channels;
    if (!is_real_double(prhs[IN_PARA]) || static_cast<double>(mxGetNumberOfElements(prhs[IN_PARA])) < para_needed) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "real double array of 2*N = %.0f values", para_needed);
        return bad_argument(COMMAND, para_argument, expected, prhs[IN_PARA]);
    }
    run->para = real_doubles(prhs[IN_PARA]);

    double tdres = 0;
    if (Failure failure = read_finite_scalar(COMMAND, tdres_argument, prhs[IN_TDRES], &tdres)) {
        return failure;
    }
    if (!(tdres > 0)) {
        return fail(COMMAND, "badArgument", "bad argument #4 'tdres' (positive value expected, got %g)", tdres);
    }
    double dur = 0;
    if (Failure failure = read_finite_scalar(COMMAND, dur_argument, prhs[IN_DUR], &dur)) {
        return failure;
    }
    if (!(dur >= 0)) {
        return fail(COMMAND, "badArgument", "bad argument #5 'dur' (value of at least 0 expected, got %g)", dur);
    }
    const double samples = dur / tdres;
    if (!fits_int32_after(samples, 0.5)) {
        return fail(COMMAND, "badArgument",
                    "bad argument #5 'dur' (at most %d samples of tdres expected, got %g)", INT32_MAX, samples);
    }
    run->frame_size = static_cast<int32_t>(std::floor(samples + 0.5));
    run->sample_rate = 1.0 / tdres;

    run->dead_time = 0.0;
    if (nrhs > IN_DEAD_TIME) {
        return read_finite_scalar(COMMAND, dead_time_argument, prhs[IN_DEAD_TIME], &run->dead_time);
    }
    return Failure{};
}

// The private module: finished, destroyed and freed on every way out.
class PrivateModule {
public:
    PrivateModule() : descriptor_(build_descriptor(spikesum::fill_slots, nullptr)) {}
    ~PrivateModule()
    {
        if (descriptor_ != nullptr) {
            descriptor_->finish(descriptor_->instance);
            release_descriptor(descriptor_);
        }
    }
    PrivateModule(const PrivateModule&) = delete;
    PrivateModule& operator=(const PrivateModule&) = delete;

    ModuleDescriptor* operator->() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ != nullptr; }

private:
    ModuleDescriptor* descriptor_;
};

Failure set_properties(PrivateModule& module, BatchRun& run)
{
    double threshold = 1.0;
    struct Setting {
        const char* name;
        void* value;
        Argument argument;
        const char* expected;
    };
    const Setting settings[] = {
        {"NumChannels", &run.channels, channels_argument, "channel count the model can hold"},
        {"Threshold", &threshold, {0, "threshold"}, "threshold"},
        {"SynapseStrength", run.para, para_argument, "positive finite time constants"},
        {"dead_time", &run.dead_time, dead_time_argument, "dead time"},
    };
    for (const Setting& setting : settings) {
        const int32_t status = module->property(module->instance, setting.name, setting.value, PROP_SET);
        if (status == PROP_NO_MEMORY) {
            return fail(COMMAND, "outOfMemory", "Allocate Module Runtime Error");
        }
        if (status == PROP_REFUSED) {
            return fail(COMMAND, "badArgument", "bad argument #%d '%s' (%s expected)", setting.argument.position,
                        setting.argument.name, setting.expected);
        }
        if (status != PROP_OK) {
            warn(COMMAND, "propertyRefused", "This module doesn't support this Property.\n");
        }
    }
    return Failure{};
}

Failure check_input(const PrivateModule& module, const BatchRun& run)
{
    const InputVerdict verdict = spikesum::input_check(module->instance, run.spikes, run.spike_count);
    switch (verdict.status) {
    case INPUT_OK:
        return Failure{};
    case INPUT_TOO_SHORT:
        return fail(COMMAND, "inputTooShort", "bad argument #1 'spike_in' (%lld %s ended by -1 expected, got %lld)",
                    static_cast<long long>(verdict.expected), verdict.expected == 1 ? "train" : "trains each",
                    static_cast<long long>(verdict.found));
    case INPUT_NOT_FINITE:
        return fail(COMMAND, "badArgument", "bad argument #1 'spike_in' (finite spike times expected, got %g at %lld)",
                    run.spikes[verdict.found], static_cast<long long>(verdict.found + 1));
    case INPUT_NOT_ORDERED:
        return fail(COMMAND, "notOrdered",
                    "bad argument #1 'spike_in' (spike times that do not go back within a train expected, got %g "
                    "after %g at element %lld, in train %lld)",
                    run.spikes[verdict.found], run.spikes[verdict.found - 1],
                    static_cast<long long>(verdict.found + 1), static_cast<long long>(verdict.expected + 1));
    default:
        return fail(COMMAND, "outOfMemory", "Allocate Module Runtime Error");
    }
}

Failure run_batch(int nrhs, const mxArray* prhs[], mxArray** result)
{
    BatchRun run{};
    if (Failure failure = read_arguments(nrhs, prhs, &run)) {
        return failure;
    }
    PrivateModule module;
    if (!module) {
        return fail(COMMAND, "outOfMemory", "Allocate Module Runtime Error");
    }
    if (Failure failure = set_properties(module, run)) {
        return failure;
    }
    module->begin(module->instance, run.frame_size, run.sample_rate);
    if (Failure failure = check_input(module, run)) {
        return failure;
    }
    double* in = run.spikes;
    double* out = nullptr;
    const int32_t count = module->step(module->instance, &in, &out);
    // Held so that it is freed also when the host cannot make the result
    // and leaves this frame by unwinding it.
    const std::unique_ptr<double, decltype(&std::free)> block(out, std::free);
    if (out == nullptr) {
        return fail(COMMAND, "outOfMemory", "Allocate Module Runtime Error");
    }
    *result = mxCreateDoubleMatrix(count, 1, mxREAL);
    if (count > 0) {
        std::memcpy(real_doubles(*result), block.get(), static_cast<std::size_t>(count) * sizeof(double));
    }
    return Failure{};
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    raise_if_failed(check_output_count(COMMAND, nlhs, 1));
    if (nrhs != 5 && nrhs != 6) {
        print_help();
        // A result asked for and never assigned would fail in the host
        // with no word of this command.
        if (nlhs >= 1) {
            mexErrMsgIdAndTxt("mdx:spikesum_batch:usage",
                              "spiketime = spikesum_batch(spike_in, N, para, tdres, dur[, dead_time]); 5 or 6 "
                              "arguments expected, got %d",
                              nrhs);
        }
        return;
    }
    raise_if_failed(run_batch(nrhs, prhs, &plhs[0]));
}
