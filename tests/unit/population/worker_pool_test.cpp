#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "models/population/worker_pool.h"

namespace {

struct Tally {
    std::vector<std::atomic<int>> runs;
    std::vector<std::thread::id> threads;
    explicit Tally(int parts) : runs(parts), threads(parts) {}
};

void count_run(void* context, int part)
{
    auto& tally = *static_cast<Tally*>(context);
    ++tally.runs[part];
    tally.threads[part] = std::this_thread::get_id();
}

TEST(WorkerPool, EveryRoundRunsEachPartOnceOnItsOwnThread)
{
    for (const int parts : {1, 2, 5}) {
        const std::unique_ptr<WorkerPool> pool = WorkerPool::start(parts);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->parts(), parts);
        Tally tally(parts);
        constexpr int ROUNDS = 300;
        for (int round = 0; round < ROUNDS; ++round) {
            pool->run(count_run, &tally);
        }
        for (int part = 0; part < parts; ++part) {
            EXPECT_EQ(tally.runs[part].load(), ROUNDS) << "part " << part;
        }
        EXPECT_EQ(tally.threads[0], std::this_thread::get_id()) << "part 0 runs on the caller's thread";
        for (int part = 1; part < parts; ++part) {
            EXPECT_NE(tally.threads[part], std::this_thread::get_id()) << "part " << part;
        }
    }
}

TEST(WorkerPool, APoolThatNeverRanEndsAtOnce)
{
    const std::unique_ptr<WorkerPool> pool = WorkerPool::start(8);
    ASSERT_NE(pool, nullptr);
}

}  // namespace
