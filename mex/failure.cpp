#include "mex/failure.h"

#include "mex/mex_api.h"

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

void warn(const Warning& warning)
{
    if (warning) {
        mexWarnMsgIdAndTxt(warning.identifier, "%s", warning.text);
    }
}
