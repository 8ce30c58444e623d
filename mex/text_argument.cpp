/*
 * Sorts the host's text kinds: character arrays pass through, one-element string objects are
 * converted by the host, and the refusal covers every string object that the conversion turns
 * away.
 */
#include "mex/text_argument.h"

namespace {

bool is_string_object(const mxArray* array)
{
    return mxIsClass(array, "string");
}

}  // namespace

const mxArray* text_array(const mxArray* array)
{
    if (mxIsChar(array)) {
        return array;
    }
    if (!is_string_object(array) || mxGetNumberOfElements(array) != 1) {
        return nullptr;
    }
    // The host's char() leaves its argument as it was.
    mxArray* string_scalar = const_cast<mxArray*>(array);
    mxArray* text = nullptr;
    // The trapping call hands an error in char() back as a value instead of ending the command, so
    // it becomes null here.
    if (mexCallMATLABWithTrap(1, &text, 1, &string_scalar, "char") != nullptr || text == nullptr || !mxIsChar(text)) {
        return nullptr;
    }
    return text;
}

Failure refuse_string_array(const char* command, const char* mnemonic, Argument argument, const mxArray* array)
{
    if (!is_string_object(array) || text_array(array) != nullptr) {
        return Failure{};
    }
    return bad_argument(command, mnemonic, argument, "character vector or string scalar", array);
}
