/*
 * Turns a pending interrupt request into one failure once a step or a batch run has returned, and
 * gives an empty failure when none is pending.
 */
#include "commands/interruption.h"

#include "commands/batch_run.h"
#include "commands/step_checks.h"
#include "module/interrupt_request.h"

Failure end_interrupted_step(const FrontWords& words, const ModuleDescriptor& descriptor)
{
    if (!interrupt_requested()) {
        return Failure{};
    }
    descriptor.finish(descriptor.instance);
    clear_interrupt();
    return fail(STEP_COMMAND, "interrupted",
                "interrupted: the frame was dropped and the %s finished; call %s before the next step", words.module,
                words.begin);
}

// Does not ask the module or the request, which is already cleared: the caller must remember the
// interruption itself, as SteppedFrame::interrupted records it.
Failure refuse_broken_run(const FrontWords& words)
{
    return fail(STEP_COMMAND, "notStarted", "the %s's last step was interrupted: call %s to start a new run",
                words.module, words.begin);
}

Failure end_interrupted_batch()
{
    if (!interrupt_requested()) {
        return Failure{};
    }
    clear_interrupt();
    return fail(BATCH_COMMAND, "interrupted", "interrupted before the run ended");
}
