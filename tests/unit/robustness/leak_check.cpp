/*
 * Selects the leak query at compile time: LeakSanitizer's under AddressSanitizer, otherwise a
 * constant false.
 */
#include "tests/unit/robustness/leak_check.h"

#if defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define MDX_HAS_LEAK_CHECK 1
#  endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#  define MDX_HAS_LEAK_CHECK 1
#endif

#ifdef MDX_HAS_LEAK_CHECK
#include <sanitizer/lsan_interface.h>

bool leaked_since_last_check()
{
    // The recoverable check lets the process continue after finding leaks, so a sweep can ask
    // repeatedly.
    return __lsan_do_recoverable_leak_check() != 0;
}
#else
bool leaked_since_last_check()
{
    return false;
}
#endif
