// mdx_config(handle, PropertyName1, values, PropertyName2, values, ...):
// sets named properties, one pair after another, from left to right.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "host/live_module.h"
#include "host/refusal_warning.h"
#include "mex/arguments.h"
#include "mex/array_data.h"
#include "mex/output_count.h"
#include "mex/text_argument.h"

namespace {

constexpr const char* COMMAND = "config";
constexpr const char* USAGE = "mdx_config(handle,PropertyName1,values,PropertyName2,values,...);";
constexpr mwSize NAME_BUFFER_SIZE = 1000;

// How many doubles the property reads by its own account, however many that
// is. A module that does not serve PROP_COUNT (a legacy one may not) is
// trusted and needs none; a count it cannot mean (NaN) is more than any
// value holds.
double declared_count(const LiveModule& module, char* name)
{
    double count = 0;
    if (module.descriptor().property(module.instance(), name, &count, PROP_COUNT) != PROP_OK) {
        return 0;
    }
    return std::floor(count);
}

// Hands the module a copy of the value: a property may write through the
// pointer, and the caller's array must stay as it was. The copy holds at
// least one double, room for the address that some properties store.
Failure set_copy(const LiveModule& module, int position, const char* name, const mxArray* value_array,
                 int32_t* status)
{
    const mwSize given = mxGetNumberOfElements(value_array);
    std::vector<double> value;
    try {
        value.assign(std::max<mwSize>(given, 1), 0.0);
    } catch (const std::bad_alloc&) {
        return fail(COMMAND, "outOfMemory", "out of memory for a copy of argument #%d", position + 1);
    }
    if (given > 0) {
        std::copy_n(real_doubles(value_array), given, value.begin());
    }
    *status = module.descriptor().property(module.instance(), name, value.data(), PROP_SET);
    return Failure{};
}

Failure set_pair(const LiveModule& module, int position, const mxArray* given_name, const mxArray* value_array)
{
    const mxArray* name_array = text_array(given_name);
    if (name_array == nullptr) {
        if (Failure failure = refuse_string_array(COMMAND, "badName", {position, "PropertyName"}, given_name)) {
            return failure;
        }
        return fail(COMMAND, "badName", "PropertyName must be a string.");
    }
    const mwSize length = mxGetNumberOfElements(name_array);
    if (length >= NAME_BUFFER_SIZE) {
        return fail(COMMAND, "nameTooLong",
                    "bad argument #%d 'PropertyName' (at most %d characters expected, got %zu)", position,
                    static_cast<int>(NAME_BUFFER_SIZE - 1), static_cast<std::size_t>(length));
    }
    char name[NAME_BUFFER_SIZE] = {};
    mxGetString(name_array, name, NAME_BUFFER_SIZE);
    if (!is_real_double(value_array)) {
        return bad_argument(COMMAND, {position + 1, "values"}, "real double array", value_array);
    }
    WarningText warning{};
    // The module sees the name only up to its first NUL, which would make
    // 'Threshold' followed by a NUL and more text set Threshold.
    const mxChar* characters = mxGetChars(name_array);
    if (std::find(characters, characters + length, mxChar{0}) != characters + length) {
        describe_name_with_nul(warning);
        warn(COMMAND, "unknownProperty", warning.text);
        return Failure{};
    }

    const mwSize given = mxGetNumberOfElements(value_array);
    const double needed = declared_count(module, name);
    if (!(needed <= static_cast<double>(given))) {
        return fail(COMMAND, "badArgument", "bad argument #%d 'values' (%.0f values for '%s' expected, got %zu)",
                    position + 1, needed, name, static_cast<std::size_t>(given));
    }
    int32_t status = PROP_OK;
    if (Failure failure = set_copy(module, position, name, value_array, &status)) {
        return failure;
    }
    if (status == PROP_NO_MEMORY) {
        return fail(COMMAND, "outOfMemory", "out of memory in the module while setting '%s'", name);
    }
    if (status != PROP_OK) {
        const RefusedPair pair{name, status, real_doubles(value_array), static_cast<std::size_t>(given), needed};
        describe_refusal(module, pair, warning);
        warn(COMMAND, status == PROP_REFUSED ? "valueRefused" : "unknownProperty", warning.text);
    }
    return Failure{};
}

Failure configure(int nrhs, const mxArray* prhs[])
{
    LiveModule module;
    if (Failure failure = module.open(COMMAND, prhs[0])) {
        return failure;
    }
    if (module.descriptor().property == nullptr) {
        warn(COMMAND, "noProperties", "This module doesn't support Properties");
        return Failure{};
    }
    const int pairs = (nrhs - 1) / 2;
    for (int pair = 0; pair < pairs; ++pair) {
        const int name_index = 2 * pair + 1;
        if (Failure failure = set_pair(module, name_index + 1, prhs[name_index], prhs[name_index + 1])) {
            return failure;
        }
    }
    return Failure{};
}

}  // namespace

void mexFunction(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[])
{
    raise_if_failed(check_output_count(COMMAND, nlhs, 0));
    if (nrhs < 3) {
        mexErrMsgIdAndTxt("mdx:config:usage", "%s", USAGE);
    }
    raise_if_failed(configure(nrhs, prhs));
}
