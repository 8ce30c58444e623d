// Ctrl-C while a model runs without the GIL. Python's own SIGINT handler
// only notes the signal, and its Python-level handler would run after the
// call, too late to stop it; so while a watch lives, SIGINT also raises the
// models' interrupt request (module/interrupt_request.h), and the
// interrupted call then raises KeyboardInterrupt.
#pragma once

#include "python/src/outcome.h"

// From construction to destruction SIGINT raises the interrupt request,
// then goes on to the handler that was there before ours, which stays in
// front of it once installed. Watches may overlap, from any threads: the
// request then holds until the last of them ends, so that every run it
// stopped is told so, and nothing of it is left for a later run.
// Nothing is watched while SIGINT is ignored or left to the system's
// default.
class SigintWatch {
public:
    SigintWatch();
    ~SigintWatch();
    SigintWatch(const SigintWatch&) = delete;
    SigintWatch& operator=(const SigintWatch&) = delete;
};

// Whether the outcome is that of a run an interrupt stopped.
bool is_interruption(const Outcome& outcome);

// With the GIL held: lets Python handle the SIGINT it noted, which raises
// KeyboardInterrupt (or whatever a handler of the user's raises), and
// raises KeyboardInterrupt itself when that raised nothing.
[[noreturn]] void raise_keyboard_interrupt();
