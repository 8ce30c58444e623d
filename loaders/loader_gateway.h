// The gateway that every loader shares: build the model, register it in the
// live-handle table, hand back its handle. Each loader plug-in links this
// once for its own model.
#pragma once

#include "mex/mex_api.h"
#include "module/model_entry.h"

void run_loader(const ModelEntry& model, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);
