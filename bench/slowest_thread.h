// The time of a threaded row's slowest thread, for the ceilings of N parts
// that share nothing: their work is done when the last part is. Google
// Benchmark times each thread of a row on its own and reports the mean,
// which would hide how unevenly the parts' work falls. Rows that use this
// are registered with UseManualTime.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class SlowestThreadTime {
public:
    // Called once by each of the row's threads after its loop, with the
    // time that loop took: waits for the others, then reports the slowest
    // one's time as this thread's.
    void report(benchmark::State& state, double seconds)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const uint64_t run = runs_;
        slowest_ = std::max(slowest_, seconds);
        if (++arrived_ == state.threads()) {
            result_ = slowest_;
            slowest_ = 0;
            arrived_ = 0;
            ++runs_;
            all_arrived_.notify_all();
        } else {
            all_arrived_.wait(lock, [&] { return runs_ != run; });
        }
        state.SetIterationTime(result_);
    }

private:
    std::mutex mutex_;
    std::condition_variable all_arrived_;
    uint64_t runs_ = 0;
    int arrived_ = 0;
    double slowest_ = 0;
    double result_ = 0;  // of the run that ended last; the next cannot end before every thread has read it
};

// Times a loop from its first iteration on, once every thread of the row
// has set up and passed the start: tick() at the top of every iteration.
class FirstIterationClock {
public:
    void tick()
    {
        if (!started_) {
            started_ = true;
            start_ = std::chrono::steady_clock::now();
        }
    }
    double seconds() const
    {
        return started_ ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() : 0.0;
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point start_;
};
