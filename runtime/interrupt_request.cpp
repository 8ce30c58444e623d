/*
 * Keeps one process-wide interrupt flag and, if registered, polls a host's own.
 */
#include "runtime/interrupt_request.h"

#include <atomic>

namespace {

std::atomic<int> request{0};
static_assert(std::atomic<int>::is_always_lock_free, "mdx_interrupt_raise must be safe in a signal handler");
std::atomic<int (*)(void)> host_pending{nullptr};
std::atomic<void (*)(void)> host_clear{nullptr};

}  // namespace

int mdx_interrupt_requested(void)
{
    if (request.load(std::memory_order_relaxed) != 0) {
        return 1;
    }
    int (*const pending)(void) = host_pending.load(std::memory_order_acquire);
    if (pending == nullptr || pending() == 0) {
        return 0;
    }
    // Latched, so later calls answer 1 without asking the host again, until a clear.
    request.store(1, std::memory_order_relaxed);
    return 1;
}

void mdx_interrupt_raise(void)
{
    request.store(1, std::memory_order_relaxed);
}

void mdx_interrupt_clear(void)
{
    request.store(0, std::memory_order_relaxed);
    if (void (*const clear)(void) = host_clear.load(std::memory_order_acquire)) {
        clear();
    }
}

void mdx_interrupt_watch_host(int (*pending)(void), void (*clear)(void))
{
    // Stored before `host_pending`: a thread that sees the new `pending` through its acquire load
    // then also sees the matching `clear`.
    host_clear.store(clear, std::memory_order_release);
    host_pending.store(pending, std::memory_order_release);
}
