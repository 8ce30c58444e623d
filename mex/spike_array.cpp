/*
 * Sizes a matrix from the spike count and lets lay_out_spikes fill it; with no rows the matrix is
 * returned empty.
 */
#include "mex/spike_array.h"

#include "commands/step_checks.h"
#include "mex/array_data.h"

mxArray* spike_array(const double* block, int32_t count, int32_t ncols)
{
    const auto rows = static_cast<mwSize>(spike_rows(count, ncols));
    mxArray* result = mxCreateDoubleMatrix(rows, ncols, mxREAL);
    if (rows > 0) {
        lay_out_spikes(block, count, ncols, real_doubles(result));
    }
    return result;
}
