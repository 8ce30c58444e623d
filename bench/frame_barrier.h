// Where the threads of a row meet at the end of every frame, as the
// threads of one population do before its step returns: each waits for
// the last to arrive, yielding its core meanwhile, as the pool's threads
// watch for the end of a round. A party that stops early abandons it, so
// that the others do not wait for it for ever.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

class FrameBarrier {
public:
    explicit FrameBarrier(int parties) : parties_(parties) {}

    void wait()
    {
        const uint64_t passed = passed_.load(std::memory_order_acquire);
        if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 == parties_) {
            arrived_.store(0, std::memory_order_relaxed);
            passed_.fetch_add(1, std::memory_order_release);
            return;
        }
        while (passed_.load(std::memory_order_acquire) == passed && !abandoned_.load(std::memory_order_relaxed)) {
            std::this_thread::yield();
        }
    }

    // From now on no one waits.
    void abandon() { abandoned_.store(true, std::memory_order_relaxed); }

private:
    const int parties_;
    // Each on a line of its own: the arrivals do not disturb the watchers.
    alignas(64) std::atomic<int> arrived_{0};
    alignas(64) std::atomic<uint64_t> passed_{0};  // counts the frames every party has ended
    std::atomic<bool> abandoned_{false};
};
