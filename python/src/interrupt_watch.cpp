#include "python/src/interrupt_watch.h"

#include <csignal>
#include <mutex>
#include <string>

#include <pybind11/pybind11.h>

#include "module/interrupt_request.h"

namespace {

std::mutex watch_mutex;
int watches = 0;        // under watch_mutex
bool watching = false;  // under watch_mutex: whether the watches installed on_sigint

#if defined(_WIN32)

using SignalHandler = void (*)(int);
SignalHandler before = nullptr;  // the handler the first watch replaced

void on_sigint(int signal)
{
    raise_interrupt();
    std::signal(signal, on_sigint);
    before(signal);
}

bool install()
{
    before = std::signal(SIGINT, on_sigint);
    if (before == SIG_ERR || before == SIG_DFL || before == SIG_IGN) {
        std::signal(SIGINT, before == SIG_ERR ? SIG_DFL : before);
        return false;
    }
    return true;
}

void restore()
{
    const SignalHandler current = std::signal(SIGINT, before);
    if (current != on_sigint) {
        std::signal(SIGINT, current);
    }
}

#else

struct sigaction before;  // the action the first watch replaced

void on_sigint(int signal, siginfo_t* info, void* context)
{
    raise_interrupt();
    if ((before.sa_flags & SA_SIGINFO) != 0) {
        before.sa_sigaction(signal, info, context);
    } else {
        before.sa_handler(signal);
    }
}

bool is_handler(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) != 0 || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

bool install()
{
    if (sigaction(SIGINT, nullptr, &before) != 0 || !is_handler(before)) {
        return false;
    }
    struct sigaction watching = {};
    watching.sa_sigaction = on_sigint;
    watching.sa_flags = SA_SIGINFO | (before.sa_flags & (SA_ONSTACK | SA_RESTART));
    sigemptyset(&watching.sa_mask);
    return sigaction(SIGINT, &watching, nullptr) == 0;
}

// Puts the earlier action back, unless someone else's took ours over
// meanwhile.
void restore()
{
    struct sigaction current = {};
    sigaction(SIGINT, &before, &current);
    if ((current.sa_flags & SA_SIGINFO) == 0 || current.sa_sigaction != on_sigint) {
        sigaction(SIGINT, &current, nullptr);
    }
}

#endif

}  // namespace

SigintWatch::SigintWatch()
{
    const std::lock_guard<std::mutex> lock(watch_mutex);
    if (watches++ == 0) {
        watching = install();
    }
}

SigintWatch::~SigintWatch()
{
    const std::lock_guard<std::mutex> lock(watch_mutex);
    if (--watches == 0 && watching) {
        restore();
        watching = false;
    }
}

bool is_interruption(const Outcome& outcome)
{
    const std::string mnemonic = ":interrupted";
    const std::string& identifier = outcome.identifier;
    return outcome.is_error() && identifier.size() > mnemonic.size() &&
           identifier.compare(identifier.size() - mnemonic.size(), mnemonic.size(), mnemonic) == 0;
}

void raise_keyboard_interrupt()
{
    if (PyErr_CheckSignals() == 0) {
        PyErr_SetNone(PyExc_KeyboardInterrupt);
    }
    throw pybind11::error_already_set();
}
