// Every command gives a fixed number of outputs. Asked for more, it must
// refuse before it does anything: the host would fail after the command had
// run, with a model built, stepped or released for nothing.
#pragma once

#include "mex/failure.h"

// Refuses `asked` outputs when the command gives fewer, with identifier
// mdx:<command>:usage, e.g. "too many outputs (at most 1 expected, got 2)".
Failure check_output_count(const char* command, int asked, int given);
