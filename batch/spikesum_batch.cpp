// spikesum_batch: runs a private shot-noise neuron once over a whole input,
// as a single frame that spans the experiment's duration.
#include "commands/batch_run.h"
#include "mex/arguments.h"
#include "mex/array_data.h"
#include "mex/failure.h"
#include "mex/host_interrupt.h"
#include "mex/host_words.h"
#include "mex/mex_api.h"
#include "mex/output_count.h"
#include "mex/spike_array.h"

namespace {

// The values are the positions in prhs, so their order must follow the call's. IN_DEAD_TIME is 5,
// the last, and is present only in a call with six arguments.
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

void print_help()
{
    // The first line that begins with the terminator ends the loop, so a blank line within the
    // text has to hold at least a newline.
    for (const char* const* line = help_lines; **line != '\0'; ++line) {
        mexPrintf("%s", *line);
    }
}

// Fills `run` in an order that matters: the channel count is needed to judge the length of `para`,
// and `tdres` is needed to turn the duration into a frame size. The first refusal ends the reading
// and leaves `run` partly filled.
Failure read_arguments(int nrhs, const mxArray* prhs[], BatchRun* run)
{
    RealArray spikes;
    if (Failure failure = read_real_array(BATCH_COMMAND, BATCH_SPIKE_IN, prhs[IN_SPIKES], &spikes)) {
        return failure;
    }
    // Only the pointer and the count are kept, so the run must end before the host's arrays go.
    run->spikes = spikes.values;
    run->spike_count = spikes.count;

    if (Failure failure = read_real_scalar(BATCH_COMMAND, BATCH_CHANNELS, prhs[IN_CHANNELS], &run->channels)) {
        return failure;
    }
    if (Failure failure = check_batch_channels(run->channels)) {
        return failure;
    }
    const mxArray* para = prhs[IN_PARA];
    // The type is tested before the length. Only the number of elements is passed on, not the
    // shape, so a 2xN array and a vector of 2*N values look the same to this check.
    if (!is_real_double(para) || !holds_batch_para(static_cast<int64_t>(mxGetNumberOfElements(para)), run->channels)) {
        return refuse_batch_para(run->channels, describe(para).text);
    }
    run->para = real_doubles(para);

    double tdres = 0;
    if (Failure failure = read_real_scalar(BATCH_COMMAND, BATCH_TDRES, prhs[IN_TDRES], &tdres)) {
        return failure;
    }
    if (Failure failure = check_batch_tdres(tdres)) {
        return failure;
    }
    double dur = 0;
    if (Failure failure = read_real_scalar(BATCH_COMMAND, BATCH_DUR, prhs[IN_DUR], &dur)) {
        return failure;
    }
    if (Failure failure = check_batch_duration(dur, tdres, &run->frame_size)) {
        return failure;
    }
    // The resolution is a time step in seconds, so its inverse is the rate in Hz: 1e-5 gives
    // 100000. It is taken only after check_batch_tdres has accepted the step.
    run->sample_rate = 1.0 / tdres;

    run->dead_time = 0.0;
    // With five arguments prhs[5] does not exist, so it is read only when nrhs is above 5;
    // otherwise the dead time stays 0.
    if (nrhs > IN_DEAD_TIME) {
        return read_finite_scalar(BATCH_COMMAND, BATCH_DEAD_TIME, prhs[IN_DEAD_TIME], &run->dead_time);
    }
    return Failure{};
}

// Sets `result` only on success; on failure it is left as it was and the caller raises what is
// returned.
Failure spikesum_batch(int nrhs, const mxArray* prhs[], mxArray** result)
{
    BatchRun run{};
    if (Failure failure = read_arguments(nrhs, prhs, &run)) {
        return failure;
    }
    BatchResult batch;
    Failure failure;
    {
        // The inner block ends the watch as soon as run_batch returns, before any warning is given
        // or the result array is made.
        const HostInterruptWatch watch;
        failure = run_batch(HOST_WORDS, run, &batch);
    }
    // Warnings are given before the failure is looked at, so a run that fails still reports those
    // it had gathered.
    for (int k = 0; k < batch.warning_count; ++k) {
        warn(batch.warnings[k]);
    }
    if (!failure) {
        *result = spike_array(batch.block.get(), batch.count, 1);
    }
    return failure;
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    // Checked before the argument count, so a call asking for too many outputs is refused without
    // printing the help.
    raise_if_failed(check_output_count(BATCH_COMMAND, nlhs, 1));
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
    // The failure travels back as a value and is raised only here, when the locals of
    // spikesum_batch, the result block among them, have already been destroyed. plhs[0] may be
    // assigned even when no output was asked for; the host then shows it as `ans`.
    raise_if_failed(spikesum_batch(nrhs, prhs, &plhs[0]));
}
