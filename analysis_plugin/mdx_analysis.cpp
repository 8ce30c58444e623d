// mdx_analysis(name, ...): the analyses of spike trains that the toolbox's
// .m files of the same names describe and call, e.g.
//   [rate, per_train] = mdx_analysis('train_rate', trains, window)
// Each analysis gives all its outputs; its errors carry its own name,
// mdx:<name>:<what>, as the .m file's help lists them.
#include <cstring>

#include "analysis_plugin/analysis_commands.h"
#include "mex/mex_api.h"
#include "mex/output_count.h"

namespace {

constexpr const char* COMMAND = "analysis";

struct Analysis {
    const char* name;
    int fewest;   // arguments after the name
    int most;
    int outputs;
    AnalysisRun run;
};

constexpr Analysis ANALYSES[] = {
    {"split_trains", 1, 1, 1, run_split_trains},
    {"join_frames", 2, 2, 1, run_join_frames},
    {"train_rate", 2, 2, 2, run_train_rate},
    {"vector_strength", 2, 2, 4, run_vector_strength},
    {"period_histogram", 3, 3, 2, run_period_histogram},
    {"isi_histogram", 3, 3, 3, run_isi_histogram},
    {"isi_cv", 1, 1, 3, run_isi_cv},
    {"fano_factor", 3, 3, 2, run_fano_factor},
    {"rate_level", 2, 2, 4, run_rate_level},
    {"train_psth", 3, 3, 3, run_train_psth},
};

const Analysis* analysis_named(const mxArray* name)
{
    char text[32];
    if (!mxIsChar(name) || mxGetString(name, text, sizeof text) != 0) {
        return nullptr;
    }
    for (const Analysis& analysis : ANALYSES) {
        if (std::strcmp(analysis.name, text) == 0) {
            return &analysis;
        }
    }
    return nullptr;
}

Failure run_analysis(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const Analysis* analysis = nrhs >= 1 ? analysis_named(prhs[0]) : nullptr;
    if (analysis == nullptr) {
        return fail(COMMAND, "usage",
                    "[...] = mdx_analysis(name, ...) with the name of an analysis of the toolbox expected");
    }
    const int count = nrhs - 1;
    if (count < analysis->fewest || count > analysis->most) {
        return fail(analysis->name, "usage", "%d to %d arguments after '%s' expected, got %d", analysis->fewest,
                    analysis->most, analysis->name, count);
    }
    if (Failure failure = check_output_count(analysis->name, nlhs, analysis->outputs)) {
        return failure;
    }
    Outputs outputs;
    if (Failure failure = analysis->run(prhs + 1, &outputs)) {
        return failure;
    }
    outputs.hand_over(nlhs, plhs);
    return Failure{};
}

// Raises the failure through the host's own error function, so that the
// host names the analysis the user called (its .m file) rather than this
// plug-in, as mexErrMsgIdAndTxt would.
void raise_as_analysis(const Failure& failure)
{
    if (!failure) {
        return;
    }
    mxArray* arguments[] = {mxCreateString(failure.identifier), mxCreateString("%s"), mxCreateString(failure.message)};
    mexCallMATLAB(0, nullptr, 3, arguments, "error");
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    raise_as_analysis(run_analysis(nlhs, plhs, nrhs, prhs));
}
