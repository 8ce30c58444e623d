// Threads that one population keeps for the life of its instance, so that a
// step can split its fibres across cores without starting a thread per
// call. The workers run only the task they are handed (lane kernels, which
// call no host routine) and end when the pool is destroyed, which the
// instance's destroy does, also when the host unloads the plug-in.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    using Task = void (*)(void* context, int part);

    // A pool that runs `parts` parts of a task at once: the caller's thread
    // and parts - 1 workers. Null when a thread cannot be started.
    static std::unique_ptr<WorkerPool> start(int parts);

    // Stops and joins every worker.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int parts() const { return static_cast<int>(workers_.size()) + 1; }

    // Runs task(context, part) for every part from 0 to parts() - 1, part 0
    // on the calling thread, and returns when all of them have ended.
    void run(Task task, void* context);

private:
    WorkerPool() = default;
    void serve(int part);

    std::mutex mutex_;
    std::condition_variable work_posted_;
    std::condition_variable work_done_;
    Task task_ = nullptr;
    void* context_ = nullptr;
    uint64_t round_ = 0;  // counts the tasks posted
    int unfinished_ = 0;  // workers still on the current round
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
