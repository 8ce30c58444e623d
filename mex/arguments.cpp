#include "mex/arguments.h"

#include <cmath>
#include <cstdio>

void describe(const mxArray* array, char* text, int size)
{
    std::snprintf(text, size, "%zux%zu%s%s %s",
                  static_cast<std::size_t>(mxGetM(array)), static_cast<std::size_t>(mxGetN(array)),
                  mxIsComplex(array) ? " complex" : "", mxIsSparse(array) ? " sparse" : "",
                  mxGetClassName(array));
}

bool is_real_double(const mxArray* array)
{
    return mxIsDouble(array) && !mxIsComplex(array) && !mxIsSparse(array);
}

bool is_real_numeric_scalar(const mxArray* array)
{
    return mxIsNumeric(array) && !mxIsComplex(array) && !mxIsSparse(array) && mxGetNumberOfElements(array) == 1;
}

Failure bad_argument(const char* command, Argument argument, const char* expected, const mxArray* got)
{
    char got_text[128];
    describe(got, got_text, sizeof got_text);
    return fail(command, "badArgument", "bad argument #%d '%s' (%s expected, got %s)",
                argument.position, argument.name, expected, got_text);
}

Failure read_real_scalar(const char* command, Argument argument, const mxArray* array, double* value)
{
    if (!is_real_numeric_scalar(array)) {
        return bad_argument(command, argument, "real numeric scalar", array);
    }
    *value = mxGetScalar(array);
    return Failure{};
}

Failure read_finite_scalar(const char* command, Argument argument, const mxArray* array, double* value)
{
    Failure failure = read_real_scalar(command, argument, array, value);
    if (!failure && !std::isfinite(*value)) {
        return fail(command, "badArgument", "bad argument #%d '%s' (finite value expected, got %g)",
                    argument.position, argument.name, *value);
    }
    return failure;
}

bool fits_int32_after(double value, double offset)
{
    const double whole = std::floor(value + offset);
    return whole >= static_cast<double>(INT32_MIN) && whole <= static_cast<double>(INT32_MAX);
}
