#include "models/population/worker_pool.h"

#include <new>
#include <system_error>

namespace {

constexpr uint64_t ROUND_SHIFT = 32;
constexpr uint64_t CHUNK_MASK = (uint64_t{1} << ROUND_SHIFT) - 1;

// Yields until `holds()` or until SPIN_TIME has passed; says which.
template <class Condition>
bool watch(Condition holds)
{
    const auto until = std::chrono::steady_clock::now() + WorkerPool::SPIN_TIME;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

}  // namespace

std::unique_ptr<WorkerPool> WorkerPool::start(int parts)
{
    std::unique_ptr<WorkerPool> pool(new (std::nothrow) WorkerPool());
    if (pool == nullptr) {
        return nullptr;
    }
    pool->ranges_.reset(new (std::nothrow) HomeRange[static_cast<std::size_t>(parts)]);
    if (pool->ranges_ == nullptr) {
        return nullptr;
    }
    try {
        pool->workers_.reserve(static_cast<std::size_t>(parts - 1));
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
        ++round_;  // ends the watch of every worker
    }
    work_posted_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void WorkerPool::for_each_chunk(int64_t chunks, ChunkTask task, void* context, ChunkTask prepare)
{
    if (chunks <= 0) {
        return;
    }
    uint64_t round;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        round = (round_ + 1) & CHUNK_MASK;
        for (int part = 0; part < parts(); ++part) {
            ranges_[part].cursor = round << ROUND_SHIFT | static_cast<uint64_t>(home_start(chunks, part));
            ranges_[part].end = home_start(chunks, part + 1);
        }
        task_ = task;
        prepare_ = prepare;
        context_ = context;
        chunks_left_ = chunks;
        ++round_;
    }
    work_posted_.notify_all();
    take_chunks(0, round);
    if (!watch([this] { return chunks_left_ == 0; })) {
        std::unique_lock<std::mutex> lock(mutex_);
        work_done_.wait(lock, [this] { return chunks_left_ == 0; });
    }
}

void WorkerPool::serve(int part)
{
    uint64_t rounds_seen = 0;
    for (;;) {
        if (!watch([&] { return round_ != rounds_seen; })) {
            std::unique_lock<std::mutex> lock(mutex_);
            work_posted_.wait(lock, [&] { return round_ != rounds_seen; });
        }
        rounds_seen = round_;
        if (stopping_) {
            return;
        }
        take_chunks(part, rounds_seen & CHUNK_MASK);
    }
}

// The part's own range first, then what is left of the others', in turn.
// A chunk is taken only while its range still belongs to `round`; the task
// and its context are read after that, when they are the round's own. The
// chunks run are counted off once, at the end: one shared count changed by
// every chunk would pass its cache line from core to core.
void WorkerPool::take_chunks(int part, uint64_t round)
{
    bool prepared = false;
    const auto prepare_once = [&] {
        if (!prepared) {
            prepared = true;
            if (const ChunkTask prepare = prepare_.load()) {
                prepare(context_, part);
            }
        }
    };
    int64_t ran = 0;
    for (int offset = 0; offset < parts(); ++offset) {
        HomeRange& range = ranges_[(part + offset) % parts()];
        uint64_t seen = range.cursor;
        while (seen >> ROUND_SHIFT == round && static_cast<int64_t>(seen & CHUNK_MASK) < range.end) {
            if (range.cursor.compare_exchange_weak(seen, seen + 1)) {
                prepare_once();
                task_.load()(context_, static_cast<int64_t>(seen & CHUNK_MASK));
                ++ran;
                seen = range.cursor;
            }
        }
    }
    if (ran > 0 && (chunks_left_ -= ran) == 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        work_done_.notify_one();
    }
}
