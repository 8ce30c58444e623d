/*
 * Compares the outputs asked for with those the command gives, wording the refusal separately for
 * commands that give none.
 */
#include "mex/output_count.h"

Failure check_output_count(const char* command, int asked, int given)
{
    if (asked <= given) {
        return Failure{};
    }
    if (given == 0) {
        return fail(command, "usage", "too many outputs (none expected, got %d)", asked);
    }
    return fail(command, "usage", "too many outputs (at most %d expected, got %d)", given, asked);
}
