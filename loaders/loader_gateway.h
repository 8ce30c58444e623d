// The gateway that all three loaders share: build the model, register it in
// the live-handle table, hand back its handle. Each loader plug-in compiles
// this once for its own model.
#pragma once

#include "loaders/build_descriptor.h"
#include "mex/mex_api.h"
#include "module/input_check.h"

struct LoaderModel {
    const char* command;  // the loader's command name, for messages
    FillSlots fill_slots;
    InputCheck input_check;
    bool takes_seed;  // whether create reads "seed=<integer>" from its argument
};

void run_loader(const LoaderModel& model, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);
