// Ends the fuzzed process when the code under test broke its contract, with
// a message saying which part, so that the fuzzer keeps the input as a crash.
#pragma once

// `what` is a printf format for the values after it.
void require(bool holds, const char* what, ...) __attribute__((format(printf, 2, 3)));
