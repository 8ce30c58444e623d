#include "mex/spike_array.h"

#include "commands/step_checks.h"

mxArray* spike_array(const double* block, int32_t count, int32_t ncols)
{
    const auto rows = static_cast<mwSize>(spike_rows(count, ncols));
    mxArray* result = mxCreateDoubleMatrix(rows, ncols, mxREAL);
    lay_out_spikes(block, count, ncols, mxGetPr(result));
    return result;
}
