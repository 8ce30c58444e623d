/*
 * Turns host arrays into plain doubles, or into a refusal that describes what came. The readers
 * build on each other: read_finite_scalar adds a finiteness check to read_real_scalar, and type
 * refusals go through bad_argument, which words them with describe.
 */
#include "mex/arguments.h"

#include "mex/array_data.h"

#include <cstdio>

namespace {

bool is_real_numeric_scalar(const mxArray* array)
{
    // mxIsNumeric is false for logical and char arrays, so true or 'a' is refused although each
    // has one element.
    return mxIsNumeric(array) && !mxIsComplex(array) && !mxIsSparse(array) && mxGetNumberOfElements(array) == 1;
}

}  // namespace

ArrayText describe(const mxArray* array)
{
    ArrayText described{};
    // Both marks can appear, as in "2x2 complex sparse double"; snprintf cuts a longer text to fit
    // the buffer.
    std::snprintf(described.text, sizeof described.text, "%zux%zu%s%s %s",
                  static_cast<std::size_t>(mxGetM(array)), static_cast<std::size_t>(mxGetN(array)),
                  mxIsComplex(array) ? " complex" : "", mxIsSparse(array) ? " sparse" : "", mxGetClassName(array));
    return described;
}

bool is_real_double(const mxArray* array)
{
    return mxIsDouble(array) && !mxIsComplex(array) && !mxIsSparse(array);
}

Failure bad_argument(const char* command, const char* mnemonic, Argument argument, const char* expected,
                     const mxArray* got)
{
    // The temporary from describe lives until this full expression ends, so its text stays valid
    // throughout the call.
    return refuse_argument(command, mnemonic, argument, "%s expected, got %s", expected, describe(got).text);
}

Failure read_real_array(const char* command, Argument argument, const mxArray* array, RealArray* real)
{
    if (!is_real_double(array)) {
        return bad_argument(command, "badArgument", argument, "real double array", array);
    }
    const auto count = static_cast<int64_t>(mxGetNumberOfElements(array));
    *real = RealArray{count > 0 ? real_doubles(array) : nullptr, count};
    return Failure{};
}

Failure read_real_scalar(const char* command, Argument argument, const mxArray* array, double* value)
{
    if (!is_real_numeric_scalar(array)) {
        return bad_argument(command, "badArgument", argument, "real numeric scalar", array);
    }
    *value = mxGetScalar(array);
    return Failure{};
}

Failure read_finite_scalar(const char* command, Argument argument, const mxArray* array, double* value)
{
    if (Failure failure = read_real_scalar(command, argument, array, value)) {
        return failure;
    }
    // The value is already stored when this refuses it, so callers must test the Failure before
    // using it.
    return check_finite(command, argument, *value);
}
