// The request to stop a run in progress: raised when the user interrupts
// (Ctrl-C), asked by the models' loops, cleared by the front that turned it
// into its command's error. Process-wide and asked from any thread, so a
// population's workers see it too.
//
// A step that sees the request ends early: its list is well formed but
// holds only part of the frame, or it gives none. The front that called it
// discards the frame and finishes the instance (commands/interruption.h),
// so that nothing steps on from a half frame.
//
// Each plug-in carries its own copy of this layer; the plug-ins of one
// process share the runtime library's request instead of their copies' own
// (take_interrupts_from), since one plug-in's front steps the models that
// another plug-in built.
#pragma once

#include <cstdint>

// Samples or events a loop runs between two questions: rare enough to cost
// nothing measurable, often enough to stop in well under 0.1 s.
constexpr int32_t INTERRUPT_POLL_STEP = 4096;

// Where requests are kept. Each routine may be called from any thread;
// raise also from a signal handler.
struct InterruptSource {
    int (*requested)(void);
    void (*raise)(void);
    void (*clear)(void);
};

bool interrupt_requested();
void raise_interrupt();
void clear_interrupt();

// From now on this copy's requests are those of `source`, which must live
// as long as the copy; null goes back to the copy's own.
void take_interrupts_from(const InterruptSource* source);

static_assert((INTERRUPT_POLL_STEP & (INTERRUPT_POLL_STEP - 1)) == 0, "a power of two");

// Whether a loop that has run `done` samples or events is to stop: asks
// the request at every INTERRUPT_POLL_STEP-th only.
inline bool interrupt_due(int64_t done)
{
    return (static_cast<uint64_t>(done) & (INTERRUPT_POLL_STEP - 1)) == 0 && interrupt_requested();
}

// Where a stretch of a loop's samples from `sample` on ends: at the next
// sample that, with the `done` ones before sample 0, makes a multiple of
// INTERRUPT_POLL_STEP, where the loop asks interrupt_due again, or at
// `end`. A loop over stretches asks between them only, and so keeps the
// test out of its innermost loop.
inline int32_t stretch_end(int64_t done, int32_t sample, int32_t end)
{
    const int64_t left =
        INTERRUPT_POLL_STEP - static_cast<int64_t>(static_cast<uint64_t>(done + sample) & (INTERRUPT_POLL_STEP - 1));
    return end - sample > left ? static_cast<int32_t>(sample + left) : end;
}
