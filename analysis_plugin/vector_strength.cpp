// vector_strength: the analysis of that name; its help file says what it takes and gives.
#include "analysis_plugin/analysis_gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    run_gateway(VECTOR_STRENGTH, nlhs, plhs, nrhs, prhs);
}
