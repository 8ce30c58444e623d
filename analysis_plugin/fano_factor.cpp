// fano_factor: the analysis of that name; its help file says what it takes and gives.
#include "analysis_plugin/analysis_gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    run_gateway(FANO_FACTOR, nlhs, plhs, nrhs, prhs);
}
