// Asks LeakSanitizer, where the build has it, whether memory became
// unreachable since the last check; builds without it always answer false
// (their leaks are left to valgrind or to the sanitized build).
#pragma once

bool leaked_since_last_check();
