/*
 * Decides at compile time from the compiler's AddressSanitizer macros, but at run time for
 * valgrind, since a plain build may be started under it.
 */
#include "tests/support/instrumented.h"

#if defined(__has_include)
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif
#endif

#if defined(__SANITIZE_ADDRESS__)
#define MDX_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MDX_UNDER_ASAN 1
#endif
#endif

bool realloc_copies_every_growth()
{
#if defined(MDX_UNDER_ASAN)
    return true;
#elif defined(RUNNING_ON_VALGRIND)
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}
