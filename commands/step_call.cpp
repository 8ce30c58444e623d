/*
 * Runs one step, then tells from the pointer left in `out` who owns the spikes: unchanged means
 * the memory that was handed in, changed means a block that the frame takes over. Interruption is
 * judged before either case.
 */
#include "commands/step_call.h"

#include "commands/interruption.h"
#include "commands/step_checks.h"

Failure call_step(const FrontWords& words, const ModuleDescriptor& module, bool returns_own_block, double* in,
                  double* buffer, SteppedFrame* frame)
{
    double spare = 0.0;
    double* const given = returns_own_block ? &spare : buffer;
    double* out = given;
    const int32_t count = module.step(module.instance, &in, &out);
    frame->count = count;
    if (Failure failure = end_interrupted_step(words, module)) {
        // The frame does not own the block yet, so it is freed here; `given` is the local spare or
        // the caller's buffer and must not be.
        if (out != given) {
            std::free(out);
        }
        frame->interrupted = true;
        return failure;
    }
    if (out == given) {
        frame->block.reset();
        if (returns_own_block) {
            return fail(STEP_COMMAND, "badOutput",
                        "the module promised a block of its own on every step and stored none");
        }
        return Failure{};
    }
    frame->block.reset(out);
    if (out == nullptr) {
        return fail(STEP_COMMAND, "outOfMemory", "out of memory for the module's output");
    }
    if (count < 0) {
        frame->block.reset();
        return fail(STEP_COMMAND, "badOutput", "the module returned a negative count (%d)", count);
    }
    return Failure{};
}
