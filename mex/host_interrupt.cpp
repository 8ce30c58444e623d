#include "mex/host_interrupt.h"

#include <csignal>
#include <thread>

#include "module/interrupt_request.h"
#include "runtime/interrupt_request.h"

#if defined(MATLAB_MEX_FILE)
#  if defined(_WIN32)
#    include <windows.h>
#  else
#    include <dlfcn.h>
#  endif
#endif

namespace {

#if defined(MATLAB_MEX_FILE)

// MATLAB's own query of a pending Ctrl-C and its reset, in its libut,
// which every MATLAB process has loaded; looked up rather than linked, so
// that the build needs no library beyond the MEX ones. Untested here.
using PendingQuery = bool (*)();
using PendingReset = bool (*)(bool);

void* host_routine(const char* name)
{
#  if defined(_WIN32)
    HMODULE library = GetModuleHandleA("libut.dll");
    return library == nullptr ? nullptr : reinterpret_cast<void*>(GetProcAddress(library, name));
#  else
    return dlsym(RTLD_DEFAULT, name);
#  endif
}

const PendingQuery host_query = reinterpret_cast<PendingQuery>(host_routine("utIsInterruptPending"));
const PendingReset host_reset = reinterpret_cast<PendingReset>(host_routine("utSetInterruptPending"));

bool host_has_interrupt()
{
    return host_query != nullptr && host_query();
}

void clear_host_interrupt()
{
    if (host_reset != nullptr) {
        host_reset(false);
    }
}

#else

}  // namespace

// Octave's pending interrupt, in liboctave: above 0 while one waits; set
// from the signal as it comes, read and cleared here where Octave itself
// would.
#pragma GCC visibility push(default)
extern sig_atomic_t octave_interrupt_state;
#pragma GCC visibility pop

namespace {

bool host_has_interrupt()
{
    return *static_cast<volatile sig_atomic_t*>(&octave_interrupt_state) > 0;
}

void clear_host_interrupt()
{
    *static_cast<volatile sig_atomic_t*>(&octave_interrupt_state) = 0;
}

#endif

std::thread::id command_thread;

int host_pending()
{
    return std::this_thread::get_id() == command_thread && host_has_interrupt() ? 1 : 0;
}

constexpr InterruptSource PROCESS_REQUEST{mdx_interrupt_requested, mdx_interrupt_raise, mdx_interrupt_clear};

}  // namespace

void share_interrupt_request()
{
    take_interrupts_from(&PROCESS_REQUEST);
}

HostInterruptWatch::HostInterruptWatch()
{
    share_interrupt_request();
    command_thread = std::this_thread::get_id();
    mdx_interrupt_watch_host(host_pending, clear_host_interrupt);
}

HostInterruptWatch::~HostInterruptWatch()
{
    mdx_interrupt_watch_host(nullptr, nullptr);
}
