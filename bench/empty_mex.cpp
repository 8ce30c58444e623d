// y = empty_mex(...): the floor of a plug-in call. Takes any arguments,
// reads none and returns an empty double array, so that the time of a call
// to it is what every command pays before it does its own work.
#include "mex/mex_api.h"

void mexFunction(int nlhs, mxArray* plhs[], int, const mxArray*[])
{
    if (nlhs > 0) {
        plhs[0] = mxCreateDoubleMatrix(0, 0, mxREAL);
    }
}
