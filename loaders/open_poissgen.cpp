// open_poissgen: a handle to a new Poisson spike generator.
#include "loaders/loader_gateway.h"
#include "models/poissgen/poissgen.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    static const LoaderModel model{"open_poissgen", poissgen::fill_slots, poissgen::input_check, true};
    run_loader(model, nlhs, plhs, nrhs, prhs);
}
