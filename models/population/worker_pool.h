// Threads that one population keeps for the life of its instance, so that a
// step can split its fibres across cores without starting a thread per
// call. The workers run only the task they are handed (lane kernels, which
// call no host routine) and end when the pool is destroyed, which the
// instance's destroy does, also when the host unloads the plug-in.
//
// Waking a sleeping thread costs tens to hundreds of microseconds on a
// virtual machine, as much as a thread's share of a whole frame, so a
// thread that has just finished watches for the next task, or for the end
// of the current one, for SPIN_TIME, yielding its core to anyone who wants
// it, before it sleeps. A task ends when its last chunk has run, not when
// every worker has looked in: a worker that the system held back finds
// nothing left and delays no one.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    using ChunkTask = void (*)(void* context, int64_t chunk);

    static constexpr std::chrono::microseconds SPIN_TIME{1000};

    // A pool that splits a task into `parts` parts run at once: one on the
    // caller's thread and one on each of parts - 1 workers. Null when a
    // thread cannot be started.
    static std::unique_ptr<WorkerPool> start(int parts);

    // Stops and joins every worker.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int parts() const { return static_cast<int>(workers_.size()) + 1; }

    // Where part `part`'s home range begins in a task of `chunks` chunks;
    // it ends where part + 1's begins.
    int64_t home_start(int64_t chunks, int64_t part) const { return chunks * part / parts(); }

    // Runs task(context, chunk) once for every chunk from 0 to chunks - 1
    // (fewer than 2^31) and returns when all of them have ended. Each part
    // begins with a home range of chunks, the same in every call with the
    // same count, so that a chunk's data stay in one core's cache from call
    // to call; a part that has finished its range takes the chunks others
    // have not begun. With `prepare`, each part that runs chunks calls
    // prepare(context, part) once, on its thread, before the first of them
    // (part 0 is the caller's thread).
    void for_each_chunk(int64_t chunks, ChunkTask task, void* context, ChunkTask prepare = nullptr);

private:
    // The chunks of one part's home range that no part has taken yet. The
    // cursor holds the round in its high half, so that a worker still
    // looking at a finished round can take nothing from the next one.
    struct alignas(64) HomeRange {
        std::atomic<uint64_t> cursor{0};  // round << 32 | next chunk
        std::atomic<int64_t> end{0};
    };

    WorkerPool() = default;
    void serve(int part);
    void take_chunks(int part, uint64_t round);

    std::mutex mutex_;
    std::condition_variable work_posted_;
    std::condition_variable work_done_;
    std::atomic<ChunkTask> task_{nullptr};
    std::atomic<ChunkTask> prepare_{nullptr};
    std::atomic<void*> context_{nullptr};
    std::unique_ptr<HomeRange[]> ranges_;  // one per part
    // Each watched count on a cache line of its own, so that counting off
    // chunks does not disturb the workers watching for the next round.
    alignas(64) std::atomic<uint64_t> round_{0};  // counts the tasks posted, under the lock; watched without it
    alignas(64) std::atomic<int64_t> chunks_left_{0};  // of the current round, not yet run or not yet counted off
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};
