/*
 * Keeps the arrays an analysis makes in numbered slots until it succeeds. Filling a slot again
 * destroys its earlier array, handing over empties the slots passed on, and the destructor
 * destroys those still held.
 */
#include "analysis_plugin/outputs.h"

#include <algorithm>

#include "mex/array_data.h"

Outputs::~Outputs()
{
    for (mxArray* array : arrays_) {
        if (array != nullptr) {
            mxDestroyArray(array);
        }
    }
}

double* Outputs::matrix(int k, int64_t rows, int64_t columns)
{
    set(k, mxCreateDoubleMatrix(static_cast<mwSize>(rows), static_cast<mwSize>(columns), mxREAL));
    return rows * columns > 0 ? real_doubles(arrays_[k]) : nullptr;
}

void Outputs::scalar(int k, double value)
{
    set(k, mxCreateDoubleScalar(value));
}

void Outputs::set(int k, mxArray* array)
{
    if (arrays_[k] != nullptr) {
        mxDestroyArray(arrays_[k]);
    }
    arrays_[k] = array;
}

void Outputs::hand_over(int asked, mxArray* plhs[])
{
    // With no output asked for, slot 0 is still handed over, as the host's `ans`.
    for (int k = 0; k < std::max(asked, 1); ++k) {
        plhs[k] = arrays_[k];
        arrays_[k] = nullptr;
    }
}
