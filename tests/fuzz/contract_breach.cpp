/*
 * Returns at once when the condition holds; otherwise writes one line to stderr and aborts, so a
 * failed require never returns.
 */
#include "tests/fuzz/contract_breach.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void require(bool holds, const char* what, ...)
{
    if (holds) {
        return;
    }
    std::fputs("contract breach: ", stderr);
    va_list values;
    va_start(values, what);
    std::vfprintf(stderr, what, values);
    va_end(values);
    std::fputc('\n', stderr);
    std::abort();
}
