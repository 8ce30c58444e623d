// How a command reports that it cannot go on, and what it warns of when it
// goes on. A command's work runs in a scope of its own and returns a
// Failure; only after that scope has closed, with everything the command
// owned released, does its front raise the failure. Neither record holds a
// resource, so a front may leave by any means it likes.
#pragma once

#include <cstdarg>

// Compilers that know the printf format attribute check every call against
// its format; MSVC knows none and sees nothing.
#if defined(__GNUC__) || defined(__clang__)
#  define MDX_PRINTF_FORMAT(format_index, first_argument) \
      __attribute__((format(printf, format_index, first_argument)))
#else
#  define MDX_PRINTF_FORMAT(format_index, first_argument)
#endif

struct Failure {
    bool failed = false;
    char identifier[64] = {};
    char message[512] = {};

    explicit operator bool() const { return failed; }
};

struct Warning {
    bool given = false;
    char identifier[64] = {};
    char text[1024] = {};

    explicit operator bool() const { return given; }
};

// A failure with identifier mdx:<command>:<mnemonic> and a printf-style message.
Failure fail(const char* command, const char* mnemonic, const char* format, ...)
    MDX_PRINTF_FORMAT(3, 4);

// The same for a failure whose message is already formatted.
Failure fail_with(const char* command, const char* mnemonic, const char* format, va_list arguments)
    MDX_PRINTF_FORMAT(3, 0);

// A warning with identifier mdx:<command>:<mnemonic> and a printf-style text.
Warning caution(const char* command, const char* mnemonic, const char* format, ...)
    MDX_PRINTF_FORMAT(3, 4);
