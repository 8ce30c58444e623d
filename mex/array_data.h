// The data of an array, read the same way under both MEX APIs: the
// interleaved complex one (MATLAB's mex -R2018a, MX_HAS_INTERLEAVED_COMPLEX)
// and the separate one. MATLAB may give null for an array with no elements,
// so a caller that copies from or hands on these pointers checks for that.
#pragma once

#include <cstdint>

#include "mex/mex_api.h"

// The doubles of a real double array.
inline double* real_doubles(const mxArray* array)
{
#if MX_HAS_INTERLEAVED_COMPLEX
    return mxGetDoubles(array);
#else
    return mxGetPr(array);
#endif
}

// The words of a real uint64 array.
inline uint64_t* uint64_words(const mxArray* array)
{
#if MX_HAS_INTERLEAVED_COMPLEX
    return reinterpret_cast<uint64_t*>(mxGetUint64s(array));
#else
    return static_cast<uint64_t*>(mxGetData(array));
#endif
}
