/*
 * Builds the failure and warning records from printf-style arguments. Text too long for its fixed
 * buffer is cut and still NUL-terminated, so a record can be copied and returned without owning
 * memory.
 */
#include "commands/failure.h"

#include <cstdio>

Failure fail_with(const char* command, const char* mnemonic, const char* format, va_list arguments)
{
    Failure failure;
    failure.failed = true;
    std::snprintf(failure.identifier, sizeof failure.identifier, "mdx:%s:%s", command, mnemonic);
    // This uses up the argument list: the caller may only end it afterwards, as fail does, not
    // read from it again.
    std::vsnprintf(failure.message, sizeof failure.message, format, arguments);
    return failure;
}

Failure fail(const char* command, const char* mnemonic, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Failure failure = fail_with(command, mnemonic, format, arguments);
    va_end(arguments);
    return failure;
}

Warning caution(const char* command, const char* mnemonic, const char* format, ...)
{
    Warning warning;
    warning.given = true;
    // The command and mnemonic share 64 characters with the prefix, the colons and the NUL.
    std::snprintf(warning.identifier, sizeof warning.identifier, "mdx:%s:%s", command, mnemonic);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(warning.text, sizeof warning.text, format, arguments);
    va_end(arguments);
    return warning;
}
