// The commands of the analysis plug-in, one per analysis of the toolbox.
// Each reads its arguments (in[0] is the analysis' argument #1), checks all
// of them before it computes, and makes its outputs in `out`.
#pragma once

#include "analysis_plugin/outputs.h"
#include "commands/failure.h"

using AnalysisRun = Failure (*)(const mxArray* const in[], Outputs* out);

// Trains against time and against a cycle.
Failure run_train_rate(const mxArray* const in[], Outputs* out);
Failure run_train_psth(const mxArray* const in[], Outputs* out);
Failure run_fano_factor(const mxArray* const in[], Outputs* out);
Failure run_vector_strength(const mxArray* const in[], Outputs* out);
Failure run_period_histogram(const mxArray* const in[], Outputs* out);
Failure run_isi_histogram(const mxArray* const in[], Outputs* out);
Failure run_isi_cv(const mxArray* const in[], Outputs* out);

// Lists, frames and sweeps' results.
Failure run_split_trains(const mxArray* const in[], Outputs* out);
Failure run_join_frames(const mxArray* const in[], Outputs* out);
Failure run_rate_level(const mxArray* const in[], Outputs* out);
