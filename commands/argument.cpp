/*
 * Formats the caller's details first and then sets them into the common sentence through fail, a
 * path that check_finite shares.
 */
#include "commands/argument.h"

#include <cmath>
#include <cstdio>

Failure refuse_argument(const char* command, const char* mnemonic, Argument argument, const char* details, ...)
{
    char said[448];
    va_list arguments;
    va_start(arguments, details);
    // Details longer than 447 characters are cut there, which leaves room for the terminator.
    std::vsnprintf(said, sizeof said, details, arguments);
    va_end(arguments);
    return fail(command, mnemonic, "bad argument #%d '%s' (%s)", argument.position, argument.name, said);
}

Failure check_finite(const char* command, Argument argument, double value)
{
    if (std::isfinite(value)) {
        return Failure{};
    }
    return refuse_argument(command, "badArgument", argument, "finite value expected, got %g", value);
}
