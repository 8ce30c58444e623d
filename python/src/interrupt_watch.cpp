#include "python/src/interrupt_watch.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <string>

#include <pybind11/pybind11.h>

#include "module/interrupt_request.h"

namespace {

// The runs under a watch now and, in the top bit, the interrupt request,
// in one word: only while a run is watched does SIGINT raise the request,
// so a SIGINT between runs leaves nothing behind, and the request holds
// until the last watched run has ended, which clears it in the same step.
// A run that ends on the request, in one thread, thus never hides it from
// a run still going in another, which ends as interrupted too; a run's
// own clearing is left to that last end.
constexpr uint64_t REQUEST_BIT = uint64_t{1} << 63;
std::atomic<uint64_t> watched{0};
static_assert(std::atomic<uint64_t>::is_always_lock_free, "the request is raised in a signal handler");

int watched_requested()
{
    return (watched.load() & REQUEST_BIT) != 0 ? 1 : 0;
}

void watched_raise()
{
    uint64_t now = watched.load();
    while ((now & ~REQUEST_BIT) != 0 && !watched.compare_exchange_weak(now, now | REQUEST_BIT)) {
    }
}

void watched_clear()
{
}

constexpr InterruptSource WATCHED_REQUEST{watched_requested, watched_raise, watched_clear};

// Installing the handler costs system calls, too many for every step of a
// short frame: it stays installed, and whether it is still the one that
// SIGINT reaches (a Python handler set since replaces it) is looked at
// again only once this much time has passed.
constexpr std::chrono::milliseconds LOOK_AGAIN{100};
std::atomic<std::chrono::steady_clock::rep> next_look{0};
std::mutex install_mutex;

#if defined(_WIN32)

using SignalHandler = void (*)(int);
SignalHandler before = nullptr;  // the handler ours goes on to

void on_sigint(int signal)
{
    raise_interrupt();
    std::signal(signal, on_sigint);
    before(signal);
}

// Puts ours in front of the handler SIGINT reaches, unless that is ours
// already, none, or the system's own.
void stay_in_front()
{
    const SignalHandler current = std::signal(SIGINT, on_sigint);
    if (current == on_sigint) {
        return;
    }
    if (current == SIG_ERR || current == SIG_DFL || current == SIG_IGN) {
        std::signal(SIGINT, current == SIG_ERR ? SIG_DFL : current);
        return;
    }
    before = current;
}

#else

struct sigaction before;  // the action ours goes on to

void on_sigint(int signal, siginfo_t* info, void* context)
{
    raise_interrupt();
    if ((before.sa_flags & SA_SIGINFO) != 0) {
        before.sa_sigaction(signal, info, context);
    } else {
        before.sa_handler(signal);
    }
}

bool is_ours(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == on_sigint;
}

bool is_handler(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) != 0 || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

// Puts ours in front of the handler SIGINT reaches, unless that is ours
// already, none, or the system's own. While it is not ours, ours is not
// running, so `before` may change.
void stay_in_front()
{
    struct sigaction current = {};
    if (sigaction(SIGINT, nullptr, &current) != 0 || is_ours(current) || !is_handler(current)) {
        return;
    }
    before = current;
    struct sigaction ours = {};
    ours.sa_sigaction = on_sigint;
    ours.sa_flags = SA_SIGINFO | (current.sa_flags & (SA_ONSTACK | SA_RESTART));
    sigemptyset(&ours.sa_mask);
    sigaction(SIGINT, &ours, nullptr);
}

#endif

}  // namespace

SigintWatch::SigintWatch()
{
    take_interrupts_from(&WATCHED_REQUEST);
    ++watched;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    if (now >= next_look.load()) {
        const std::lock_guard<std::mutex> lock(install_mutex);
        stay_in_front();
        next_look = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(LOOK_AGAIN).count();
    }
}

SigintWatch::~SigintWatch()
{
    uint64_t now = watched.load();
    uint64_t next = 0;
    do {
        next = (now & ~REQUEST_BIT) == 1 ? 0 : now - 1;
    } while (!watched.compare_exchange_weak(now, next));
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
