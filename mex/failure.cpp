#include "mex/failure.h"

#include <cstdio>

#include "mex/mex_api.h"

Failure fail(const char* command, const char* mnemonic, const char* format, ...)
{
    Failure failure;
    failure.failed = true;
    std::snprintf(failure.identifier, sizeof failure.identifier, "mdx:%s:%s", command, mnemonic);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(failure.message, sizeof failure.message, format, arguments);
    va_end(arguments);
    return failure;
}

void raise_if_failed(const Failure& failure)
{
    if (!failure) {
        return;
    }
    // The host may leave this frame without unwinding it: keep nothing alive.
    static Failure raised;
    raised = failure;
    mexErrMsgIdAndTxt(raised.identifier, "%s", raised.message);
}

void warn(const char* command, const char* mnemonic, const char* text)
{
    char identifier[64];
    std::snprintf(identifier, sizeof identifier, "mdx:%s:%s", command, mnemonic);
    mexWarnMsgIdAndTxt(identifier, "%s", text);
}
