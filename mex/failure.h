// How a command reports that it cannot go on. A command's work runs in a
// scope of its own and returns a Failure; only after that scope has closed,
// with everything the command owned released, is the failure raised. The
// record holds no resources, so the host may leave by any means it likes.
#pragma once

#include <cstdarg>

// Compilers that know the printf format attribute check every call of
// fail() against its format; MSVC knows none and sees nothing.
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

// A failure with identifier mdx:<command>:<mnemonic> and a printf-style message.
Failure fail(const char* command, const char* mnemonic, const char* format, ...)
    MDX_PRINTF_FORMAT(3, 4);

// Raises the failure as the host's error; returns only when there is none.
void raise_if_failed(const Failure& failure);

// Prints a warning with identifier mdx:<command>:<mnemonic>; the command goes on.
void warn(const char* command, const char* mnemonic, const char* text);
