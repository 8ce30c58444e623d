// open_spikesum: a handle to a new shot-noise neuron.
#include "loaders/loader_gateway.h"
#include "models/spikesum/spikesum.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    static const LoaderModel model{"open_spikesum", spikesum::fill_slots, spikesum::input_check, false};
    run_loader(model, nlhs, plhs, nrhs, prhs);
}
