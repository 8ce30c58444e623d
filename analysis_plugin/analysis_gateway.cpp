/*
 * Describes each analysis as a table entry and runs any of them through one path: argument count,
 * output count, the command itself, then the hand-over of its outputs. Each step returns a Failure
 * instead of raising it, and only run_gateway, at the very end, turns one into an error.
 */
#include "analysis_plugin/analysis_gateway.h"

#include "mex/failure.h"
#include "mex/output_count.h"

// The three numbers are the fewest arguments, the most arguments and the most outputs; they must
// match the usage line and what the run function reads and makes.
const Analysis SPLIT_TRAINS{"split_trains", "trains = split_trains(spikes);", 1, 1, 1, run_split_trains};
const Analysis JOIN_FRAMES{"join_frames", "trains = join_frames(frames, frame_duration);", 2, 2, 1, run_join_frames};
const Analysis TRAIN_RATE{"train_rate", "[rate, per_train] = train_rate(trains, window);", 2, 2, 2, run_train_rate};
const Analysis VECTOR_STRENGTH{"vector_strength",
                               "[strength, p_value, phase, spikes] = vector_strength(trains, frequency);", 2, 2, 4,
                               run_vector_strength};
// The only entry with an optional argument: bins may be left out, so its run function has to look
// at count.
const Analysis PERIOD_HISTOGRAM{"period_histogram", "[counts, centres] = period_histogram(trains, frequency, bins);",
                                2, 3, 2, run_period_histogram};
const Analysis ISI_HISTOGRAM{"isi_histogram",
                             "[counts, centres, intervals] = isi_histogram(trains, bin_width, longest);", 3, 3, 3,
                             run_isi_histogram};
const Analysis ISI_CV{"isi_cv", "[cv, mean_interval, intervals] = isi_cv(trains);", 1, 1, 3, run_isi_cv};
const Analysis FANO_FACTOR{"fano_factor", "[factor, counts] = fano_factor(trains, window, duration);", 3, 3, 2,
                           run_fano_factor};
const Analysis RATE_LEVEL{"rate_level", "[levels, mean_rate, sem, count] = rate_level(level, rate);", 2, 2, 4,
                          run_rate_level};
const Analysis TRAIN_PSTH{"train_psth", "[rate, centres, counts] = train_psth(trains, bin_width, duration);", 3, 3,
                          3, run_train_psth};

namespace {

Failure run_analysis(const Analysis& analysis, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs < analysis.fewest || nrhs > analysis.most) {
        return fail(analysis.name, "usage", "%s", analysis.usage);
    }
    if (Failure failure = check_output_count(analysis.name, nlhs, analysis.outputs)) {
        return failure;
    }
    // Local to this function, so a failed run leaves with its outputs still owned here, and plhs
    // is written only on success.
    Outputs outputs;
    if (Failure failure = analysis.run(nrhs, prhs, &outputs)) {
        return failure;
    }
    outputs.hand_over(nlhs, plhs);
    return Failure{};
}

}  // namespace

void run_gateway(const Analysis& analysis, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    // run_analysis has returned by now, so its Outputs is destroyed before an error can leave the
    // gateway.
    raise_if_failed(run_analysis(analysis, nlhs, plhs, nrhs, prhs));
}
