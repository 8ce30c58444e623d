// open_refgen: a handle to a new refractory spike generator.
#include "loaders/loader_gateway.h"
#include "models/refgen/refgen.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    static const LoaderModel model{"open_refgen", refgen::fill_slots, refgen::input_check, true};
    run_loader(model, nlhs, plhs, nrhs, prhs);
}
