// open_<model>: a handle to a new instance of the model this plug-in is
// built for; the build names it in MDX_MODEL.
#include "loaders/loader_gateway.h"
#include "models/model_table.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    run_loader(mdx::MDX_MODEL::entry, nlhs, plhs, nrhs, prhs);
}
