// The host's interrupt (Ctrl-C) as the models' interrupt request.
#pragma once

// Points this plug-in's copy of the request (module/interrupt_request.h)
// at the one all plug-ins of the process share. Every plug-in that builds
// or steps models calls it before it does.
void share_interrupt_request();

// While it lives, a command's models stop when the host has an interrupt
// pending: the shared request asks the host, on the command's own thread
// (the only one on which a host may be asked), each time a model asks it
// there. Made on the host's command thread around one model run; the
// command asks interrupt_requested() after the run and clears the request,
// and with it the host's pending interrupt, when it makes that its error.
class HostInterruptWatch {
public:
    HostInterruptWatch();
    ~HostInterruptWatch();
    HostInterruptWatch(const HostInterruptWatch&) = delete;
    HostInterruptWatch& operator=(const HostInterruptWatch&) = delete;
};
