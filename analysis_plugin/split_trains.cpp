// split_trains: the analysis of that name; its help file says what it takes and gives.
#include "analysis_plugin/analysis_gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    run_gateway(SPLIT_TRAINS, nlhs, plhs, nrhs, prhs);
}
