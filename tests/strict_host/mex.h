// Octave's mex.h made as strict as MATLAB may be, for the test build of
// MDX_STRICT_HOST. Found ahead of Octave's own header, it includes that one
// and then
// - makes the data accessors give null for an array with no elements, as
//   MATLAB may, so that a copy from or a hand-over of such a pointer shows
//   under UndefinedBehaviorSanitizer;
// - wraps the plug-in's gateway so that an output written past the count
//   the host asked for (which recent MATLAB releases crash on) fails the
//   call with mdx:strictHost:extraOutput.
#pragma once

#include_next <mex.h>

#include <cstddef>

inline double* mdx_strict_get_pr(const mxArray* array)
{
    return mxIsEmpty(array) ? nullptr : mxGetPr(array);
}
inline void* mdx_strict_get_data(const mxArray* array)
{
    return mxIsEmpty(array) ? nullptr : mxGetData(array);
}
inline mxChar* mdx_strict_get_chars(const mxArray* array)
{
    return mxIsEmpty(array) ? nullptr : mxGetChars(array);
}
#define mxGetPr mdx_strict_get_pr
#define mxGetData mdx_strict_get_data
#define mxGetChars mdx_strict_get_chars
#if MX_HAS_INTERLEAVED_COMPLEX
inline mxDouble* mdx_strict_get_doubles(const mxArray* array)
{
    return mxIsEmpty(array) ? nullptr : mxGetDoubles(array);
}
inline mxUint64* mdx_strict_get_uint64s(const mxArray* array)
{
    return mxIsEmpty(array) ? nullptr : mxGetUint64s(array);
}
#define mxGetDoubles mdx_strict_get_doubles
#define mxGetUint64s mdx_strict_get_uint64s
#endif

// The plug-in's own gateway, renamed; the host enters through the wrapper.
extern "C" void mdx_strict_gateway(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// Emitted by every object that includes this header, once per plug-in.
extern "C" inline __attribute__((used)) void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    // The host may always take a first output, even when it asked for none.
    const int given = nlhs > 0 ? nlhs : 1;
    constexpr int GUARDS = 4;
    constexpr int MOST = 64;
    if (given > MOST) {
        mdx_strict_gateway(nlhs, plhs, nrhs, prhs);
        return;
    }
    static char marker;
    mxArray* const untouched = reinterpret_cast<mxArray*>(&marker);
    mxArray* outputs[MOST + GUARDS];
    for (int k = 0; k < given + GUARDS; ++k) {
        outputs[k] = k < given ? plhs[k] : untouched;
    }
    mdx_strict_gateway(nlhs, outputs, nrhs, prhs);
    for (int k = 0; k < given; ++k) {
        plhs[k] = outputs[k];
    }
    for (int k = given; k < given + GUARDS; ++k) {
        if (outputs[k] != untouched) {
            mexErrMsgIdAndTxt("mdx:strictHost:extraOutput",
                              "the plug-in wrote output %d, past the %d the host asked for", k + 1, nlhs);
        }
    }
}

#define mexFunction mdx_strict_gateway
