// The commands of the analysis plug-ins. Each reads its `count` arguments
// (as many as its plug-in takes), checks all of them before it computes,
// and makes its outputs in `out`.
#pragma once

#include "analysis_plugin/outputs.h"
#include "commands/failure.h"

using AnalysisRun = Failure (*)(int count, const mxArray* const in[], Outputs* out);

// Trains against time and against a cycle.
Failure run_train_rate(int count, const mxArray* const in[], Outputs* out);
Failure run_train_psth(int count, const mxArray* const in[], Outputs* out);
Failure run_fano_factor(int count, const mxArray* const in[], Outputs* out);
Failure run_vector_strength(int count, const mxArray* const in[], Outputs* out);
Failure run_period_histogram(int count, const mxArray* const in[], Outputs* out);
Failure run_isi_histogram(int count, const mxArray* const in[], Outputs* out);
Failure run_isi_cv(int count, const mxArray* const in[], Outputs* out);

// Lists, frames and sweeps' results.
Failure run_split_trains(int count, const mxArray* const in[], Outputs* out);
Failure run_join_frames(int count, const mxArray* const in[], Outputs* out);
Failure run_rate_level(int count, const mxArray* const in[], Outputs* out);
