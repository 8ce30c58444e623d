/*
 * Sends each question, raise and clear through one atomic pointer to the source in force, which is
 * at first this copy's own flag.
 */
#include "module/interrupt_request.h"

#include <atomic>

namespace {

std::atomic<int> own_request{0};
static_assert(std::atomic<int>::is_always_lock_free, "raise_interrupt must be safe in a signal handler");

int own_requested()
{
    return own_request.load(std::memory_order_relaxed);
}

void own_raise()
{
    own_request.store(1, std::memory_order_relaxed);
}

void own_clear()
{
    own_request.store(0, std::memory_order_relaxed);
}

constexpr InterruptSource OWN_SOURCE{own_requested, own_raise, own_clear};

std::atomic<const InterruptSource*> source{&OWN_SOURCE};

}  // namespace

bool interrupt_requested()
{
    return source.load(std::memory_order_relaxed)->requested() != 0;
}

void raise_interrupt()
{
    source.load(std::memory_order_relaxed)->raise();
}

void clear_interrupt()
{
    source.load(std::memory_order_relaxed)->clear();
}

void take_interrupts_from(const InterruptSource* taken)
{
    // Null selects the own source, so the pointer is never null and its readers need no test; a
    // request pending in the former source is not carried over.
    source.store(taken != nullptr ? taken : &OWN_SOURCE);
}
