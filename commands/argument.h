// The arguments of a command as the user counts and names them, and the one
// form every refusal of an argument takes, whichever front raised it:
//   bad argument #2 'signal_in' (real double array expected, got 3x3 char)
// The words in parentheses say what was expected and what came.
#pragma once

#include <cstdarg>

#include "commands/failure.h"

struct Argument {
    int position;      // counted from 1, as the user counts
    const char* name;  // as the usage line names it
};

// The refusal of `argument` with identifier mdx:<command>:<mnemonic>; the
// printf-style `details` are what stands in the parentheses.
Failure refuse_argument(const char* command, const char* mnemonic, Argument argument, const char* details, ...)
    MDX_PRINTF_FORMAT(4, 5);

// Refuses a value that is NaN or infinite as a badArgument.
Failure check_finite(const char* command, Argument argument, double value);
