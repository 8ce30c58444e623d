// mdx_config(handle, PropertyName1, values, PropertyName2, values, ...):
// sets named properties, one pair after another, from left to right.
#include <new>
#include <string>

#include "commands/host_text.h"
#include "commands/property_setting.h"
#include "host/live_module.h"
#include "mex/arguments.h"
#include "mex/host_words.h"
#include "mex/array_data.h"
#include "mex/output_count.h"
#include "mex/text_argument.h"

namespace {

constexpr const char* USAGE = "mdx_config(handle,PropertyName1,values,PropertyName2,values,...);";

// What can be told of a pair without the module. `position` is the name's
// argument number, counted from 1.
Failure check_pair(int position, const mxArray* given_name, const mxArray* value_array)
{
    const mxArray* name_array = text_array(given_name);
    if (name_array == nullptr) {
        if (Failure failure = refuse_string_array(CONFIG_COMMAND, "badName", {position, "PropertyName"}, given_name)) {
            return failure;
        }
        return refuse_name_type();
    }
    if (Failure failure = check_property_name(mxGetNumberOfElements(name_array), position)) {
        return failure;
    }
    if (!is_real_double(value_array)) {
        return bad_argument(CONFIG_COMMAND, "badArgument", {position + 1, "values"}, "real double array", value_array);
    }
    return Failure{};
}

// The name is read as bytes (see host_text.h): a name of at most 999
// characters may take more bytes than that.
Failure set_pair(const LiveModule& module, int position, const mxArray* given_name, const mxArray* value_array)
{
    const mxArray* name_array = text_array(given_name);
    const mxChar* characters = mxGetChars(name_array);
    const mwSize length = mxGetNumberOfElements(name_array);
    std::string name;
    try {
        name = text_bytes(characters, length);
    } catch (const std::bad_alloc&) {
        return fail(CONFIG_COMMAND, "outOfMemory", "out of memory for a copy of argument #%d", position);
    }
    const PropertyPair pair{name.c_str(), name.find('\0') != std::string::npos, real_doubles(value_array),
                            static_cast<std::size_t>(mxGetNumberOfElements(value_array)), position};
    Warning warning;
    const Failure failure = set_property_pair(module.descriptor(), module.is_legacy(), HOST_WORDS, pair, &warning);
    warn(warning);
    return failure;
}

// Every pair is checked before the module is opened; the pairs before the
// first that is refused are still set, in order, as the user wrote them.
Failure configure(int nrhs, const mxArray* prhs[])
{
    LiveModule module;
    if (Failure failure = module.find(CONFIG_COMMAND, prhs[0])) {
        return failure;
    }
    const int pairs = (nrhs - 1) / 2;
    int settable = 0;
    Failure refusal;
    for (; settable < pairs; ++settable) {
        const int name_index = 2 * settable + 1;
        refusal = check_pair(name_index + 1, prhs[name_index], prhs[name_index + 1]);
        if (refusal) {
            break;
        }
    }
    if (Failure failure = module.open(CONFIG_COMMAND)) {
        return failure;
    }
    if (module.descriptor().property == nullptr) {
        warn(no_properties_warning());
        return Failure{};
    }
    for (int pair = 0; pair < settable; ++pair) {
        const int name_index = 2 * pair + 1;
        if (Failure failure = set_pair(module, name_index + 1, prhs[name_index], prhs[name_index + 1])) {
            return failure;
        }
    }
    return refusal;
}

}  // namespace

void mexFunction(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[])
{
    raise_if_failed(check_output_count(CONFIG_COMMAND, nlhs, 0));
    if (nrhs < 3) {
        mexErrMsgIdAndTxt("mdx:config:usage", "%s", USAGE);
    }
    raise_if_failed(configure(nrhs, prhs));
}
