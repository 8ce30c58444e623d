// What every analysis plug-in shares: the check of its argument and output
// counts, its run with everything it made released on failure, and the
// error raised after that. Each plug-in (train_rate.cpp, ...) is a
// mexFunction that names its analysis here.
#pragma once

#include "analysis_plugin/analysis_commands.h"
#include "mex/mex_api.h"

struct Analysis {
    const char* name;   // the command, for the identifiers mdx:<name>:<what>
    const char* usage;  // its usage line, the message of mdx:<name>:usage
    int fewest;         // arguments
    int most;
    int outputs;
    AnalysisRun run;
};

extern const Analysis SPLIT_TRAINS, JOIN_FRAMES, TRAIN_RATE, VECTOR_STRENGTH, PERIOD_HISTOGRAM, ISI_HISTOGRAM, ISI_CV,
    FANO_FACTOR, RATE_LEVEL, TRAIN_PSTH;

// The gateway of `analysis`.
void run_gateway(const Analysis& analysis, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);
