#include "models/population/worker_pool.h"

#include <new>
#include <system_error>

std::unique_ptr<WorkerPool> WorkerPool::start(int parts)
{
    std::unique_ptr<WorkerPool> pool(new (std::nothrow) WorkerPool());
    if (pool == nullptr) {
        return nullptr;
    }
    try {
        pool->workers_.reserve(static_cast<std::size_t>(parts > 1 ? parts - 1 : 0));
        for (int part = 1; part < parts; ++part) {
            pool->workers_.emplace_back(&WorkerPool::serve, pool.get(), part);
        }
    } catch (const std::system_error&) {
        return nullptr;  // the destructor joins the workers already started
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return pool;
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_posted_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void WorkerPool::run(Task task, void* context)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task_ = task;
        context_ = context;
        unfinished_ = static_cast<int>(workers_.size());
        ++round_;
    }
    work_posted_.notify_all();
    task(context, 0);
    std::unique_lock<std::mutex> lock(mutex_);
    work_done_.wait(lock, [this] { return unfinished_ == 0; });
}

void WorkerPool::serve(int part)
{
    uint64_t rounds_served = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_posted_.wait(lock, [&] { return stopping_ || round_ != rounds_served; });
        if (stopping_) {
            return;
        }
        rounds_served = round_;
        const Task task = task_;
        void* const context = context_;
        lock.unlock();
        task(context, part);
        lock.lock();
        if (--unfinished_ == 0) {
            work_done_.notify_one();
        }
    }
}
