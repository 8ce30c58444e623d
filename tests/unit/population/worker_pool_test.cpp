/*
 * Runs rounds of chunks on a WorkerPool and checks who ran what. Each round passes for_each_chunk
 * a plain function and a context pointer, and the function records its call in that context from
 * whichever thread runs it. The tests read the records as soon as the call returns, so they also
 * depend on the round being complete by then.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "models/population/worker_pool.h"

namespace {

// Chunks may run on several threads at once, hence the atomics. They can be neither copied nor
// moved, so the vector gets its final size at construction.
struct Tally {
    std::vector<std::atomic<int>> runs;
    explicit Tally(int64_t chunks) : runs(static_cast<std::size_t>(chunks)) {}
};

void count_run(void* context, int64_t chunk)
{
    ++static_cast<Tally*>(context)->runs[static_cast<std::size_t>(chunk)];
}

TEST(WorkerPool, EveryRoundRunsEachChunkOnce)
{
    for (const int parts : {1, 2, 5}) {
        const std::unique_ptr<WorkerPool> pool = WorkerPool::start(parts);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->parts(), parts);
        // Covers a round with no chunks, which must simply return, and rounds with fewer chunks
        // than parts as well as many more.
        for (const int64_t chunks : {0, 1, 3, 64, 1000}) {
            Tally tally(chunks);
            constexpr int ROUNDS = 100;
            for (int round = 0; round < ROUNDS; ++round) {
                pool->for_each_chunk(chunks, count_run, &tally);
            }
            for (int64_t chunk = 0; chunk < chunks; ++chunk) {
                ASSERT_EQ(tally.runs[chunk].load(), ROUNDS) << parts << " parts, chunk " << chunk << " of " << chunks;
            }
        }
    }
}

// Workers that have gone to sleep are woken by the next round.
TEST(WorkerPool, RoundsAfterAPauseRunAsTheFirst)
{
    const std::unique_ptr<WorkerPool> pool = WorkerPool::start(4);
    ASSERT_NE(pool, nullptr);
    Tally tally(40);
    for (int round = 0; round < 3; ++round) {
        // The pause comes before the first round too, so no round here follows directly on the
        // start of the pool or on another round.
        std::this_thread::sleep_for(3 * WorkerPool::SPIN_TIME);
        pool->for_each_chunk(40, count_run, &tally);
    }
    for (int64_t chunk = 0; chunk < 40; ++chunk) {
        EXPECT_EQ(tally.runs[chunk].load(), 3) << "chunk " << chunk;
    }
}

// Each chunk sleeps, so that workers still looking at a round that others
// have finished meet the next one.
void count_slow_run(void* context, int64_t chunk)
{
    // Sleeps of 0, 50 or 100 microseconds make the threads finish at different moments.
    std::this_thread::sleep_for(std::chrono::microseconds(chunk % 3 * 50));
    count_run(context, chunk);
}

TEST(WorkerPool, ALateWorkerTakesNothingOfTheNextRound)
{
    const std::unique_ptr<WorkerPool> pool = WorkerPool::start(8);
    ASSERT_NE(pool, nullptr);
    for (int round = 0; round < 200; ++round) {
        // A fresh tally for each round, gone before the next: a worker still holding the old
        // context or chunk count would leave some chunk of the new round with a count other than
        // 1. The size cycles through 0 to 8, so consecutive rounds always differ in length.
        Tally tally(round % 9);
        pool->for_each_chunk(round % 9, count_slow_run, &tally);
        for (int64_t chunk = 0; chunk < round % 9; ++chunk) {
            ASSERT_EQ(tally.runs[chunk].load(), 1) << "round " << round << ", chunk " << chunk;
        }
    }
}

// What each thread did in one round: how often it prepared, and how many
// chunks it ran before it had.
struct Preparations {
    struct OfThread {
        int prepared = 0;
        int chunks_unprepared = 0;
        int chunks = 0;
        int64_t part = -1;
    };
    // Guards the map as well as the counters in it, since a thread's first call inserts its entry.
    std::mutex mutex;
    std::map<std::thread::id, OfThread> threads;
};

void note_preparation(void* context, int64_t part)
{
    auto& preparations = *static_cast<Preparations*>(context);
    std::lock_guard<std::mutex> lock(preparations.mutex);
    Preparations::OfThread& thread = preparations.threads[std::this_thread::get_id()];
    ++thread.prepared;
    thread.part = part;
}

void note_prepared_chunk(void* context, int64_t)
{
    auto& preparations = *static_cast<Preparations*>(context);
    std::lock_guard<std::mutex> lock(preparations.mutex);
    // Creates an entry with prepared at 0 if the thread has not prepared, so such a thread still
    // shows up in the checks.
    Preparations::OfThread& thread = preparations.threads[std::this_thread::get_id()];
    ++thread.chunks;
    thread.chunks_unprepared += thread.prepared == 0;
}

TEST(WorkerPool, EachPartThatRunsChunksPreparesOnceBeforeThem)
{
    const std::unique_ptr<WorkerPool> pool = WorkerPool::start(4);
    ASSERT_NE(pool, nullptr);
    for (const int64_t chunks : {1, 3, 40, 1000}) {
        for (int round = 0; round < 20; ++round) {
            Preparations preparations;
            pool->for_each_chunk(chunks, note_prepared_chunk, &preparations, note_preparation);
            int chunks_run = 0;
            std::map<int64_t, int> threads_of_part;
            for (const auto& [id, thread] : preparations.threads) {
                EXPECT_EQ(thread.prepared, 1) << chunks << " chunks";
                EXPECT_EQ(thread.chunks_unprepared, 0) << chunks << " chunks";
                // A thread has an entry as soon as it prepares, so this fails for one that
                // prepared and then got no chunk.
                EXPECT_GT(thread.chunks, 0) << chunks << " chunks";
                ++threads_of_part[thread.part];
                chunks_run += thread.chunks;
            }
            EXPECT_EQ(chunks_run, chunks);
            // Two threads that prepared under the same part number in one round would give a count
            // of 2 here.
            for (const auto& [part, threads] : threads_of_part) {
                EXPECT_EQ(threads, 1) << "part " << part << ", " << chunks << " chunks";
            }
        }
    }
}

// No round is ever started, so the test passes only if destroying the pool ends workers that have
// had no work.
TEST(WorkerPool, APoolThatNeverRanEndsAtOnce)
{
    const std::unique_ptr<WorkerPool> pool = WorkerPool::start(8);
    ASSERT_NE(pool, nullptr);
}

}  // namespace
