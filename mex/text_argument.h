// Text arguments as either host gives them. MATLAB's string objects
// ("seed=1", a string scalar) are no character arrays there: a string scalar
// is taken as its text, a string array of any other size is refused, and
// neither is passed over in silence.
#pragma once

#include "mex/arguments.h"
#include "mex/failure.h"
#include "mex/mex_api.h"

// The character array that `array` stands for: itself when it is one, a
// string scalar's text as a new one (the host reclaims it when the command
// returns), or null for anything else.
const mxArray* text_array(const mxArray* array);

// The refusal of a string object that is no scalar, with identifier
// mdx:<command>:<mnemonic>, e.g. "bad argument #1 'argument' (character
// vector or string scalar expected, got 1x2 string)"; no failure for
// anything else.
Failure refuse_string_array(const char* command, const char* mnemonic, Argument argument, const mxArray* array);
