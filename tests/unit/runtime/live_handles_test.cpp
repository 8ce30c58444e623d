/*
 * Exercises the table that maps numeric ids to records, each entered with an owner and an input
 * check, some also with an input shape or flags. The tests add records, read them back through an
 * MdxHandleEntry, then remove them one by one or by owner; an id of 0 means the add was refused.
 * The table outlives a single test, so the fixture empties both its owners afterwards. The last
 * two tests go beyond one thread: one forks and compares ids across the processes through a pipe,
 * the other runs the operations on eight threads and judges the outcome after joining them.
 */
#include "runtime/live_handles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

InputVerdict accept_everything(const void*, const double*, int64_t)
{
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 0, 0};
}

// Kept at namespace scope because the release callback receives the record alone, with no context
// pointer through which a test could pass its own list.
std::vector<void*> released;

void record_release(void* record)
{
    released.push_back(record);
}

class LiveHandles : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A null callback drops the entries without calling record_release. Entries left behind
        // could make a later add fail as a duplicate if the next fixture's records land at the
        // same addresses.
        mdx_handles_remove_owner(&owner_a, nullptr);
        mdx_handles_remove_owner(&owner_b, nullptr);
        released.clear();
    }
    // Owners are identified by address, so both may hold 0; being separate members, they still
    // have different addresses.
    const char owner_a = 0;
    const char owner_b = 0;
    int records[4] = {};
};

TEST_F(LiveHandles, FindsWhatWasAddedWithItsOwnerAndCheck)
{
    const uint64_t id = mdx_handles_add(&records[0], &owner_a, accept_everything);
    ASSERT_NE(id, 0u);
    MdxHandleEntry entry{};
    ASSERT_EQ(mdx_handles_find(id, &entry), 1);
    EXPECT_EQ(entry.id, id);
    EXPECT_EQ(entry.record, &records[0]);
    EXPECT_EQ(entry.owner, &owner_a);
    EXPECT_EQ(entry.check, &accept_everything);
    EXPECT_EQ(mdx_handles_find(id + 1, &entry), 0);
}

InputVerdict any_shape(void*, int64_t, int64_t)
{
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 0, 0};
}

TEST_F(LiveHandles, KeepsAModelsInputShapeBesideItsEntryWhileTheIdLives)
{
    const uint64_t shaped = mdx_handles_add_shaped(&records[0], &owner_a, accept_everything, any_shape, 0);
    const uint64_t plain = mdx_handles_add(&records[1], &owner_a, accept_everything);
    ASSERT_NE(shaped, 0u);
    ASSERT_NE(plain, 0u);
    EXPECT_EQ(mdx_handles_shape(shaped), &any_shape);
    EXPECT_EQ(mdx_handles_shape(plain), nullptr);
    MdxHandleEntry entry{};
    ASSERT_EQ(mdx_handles_find(shaped, &entry), 1);
    EXPECT_EQ(entry.check, &accept_everything);
    ASSERT_EQ(mdx_handles_remove(shaped), 1);
    EXPECT_EQ(mdx_handles_shape(shaped), nullptr);
}

TEST_F(LiveHandles, KeepsTheFlagsItKnowsAndRefusesAnyOther)
{
    struct FlagCase {
        uint32_t flags;
        bool added;
    };
    // The last case joins a known flag with an unknown bit: the known one must not get the whole
    // value accepted.
    const FlagCase cases[] = {
        {0, true},
        {MDX_HANDLE_OWN_BLOCK, true},
        {MDX_HANDLE_OWN_BLOCK << 1, false},
        {MDX_HANDLE_OWN_BLOCK | 0x80000000u, false},
    };
    for (const FlagCase& c : cases) {
        const uint64_t id = mdx_handles_add_flagged(&records[0], &owner_a, nullptr, c.flags);
        MdxHandleEntry entry{};
        EXPECT_EQ(mdx_handles_find(id, &entry), c.added ? 1 : 0) << c.flags;
        // After a refused add the id finds nothing, so the entry must still show the 0 it was
        // initialised with.
        EXPECT_EQ(entry.flags, c.added ? c.flags : 0u) << c.flags;
        // Each case adds the same record, so it has to leave the table here or the next add would
        // be refused as a duplicate.
        mdx_handles_remove(id);
    }
}

TEST_F(LiveHandles, AddingWithoutFlagsPromisesNothing)
{
    const uint64_t id = mdx_handles_add(&records[0], &owner_a, accept_everything);
    MdxHandleEntry entry{};
    // Set beforehand so that a find that left the field untouched would be noticed.
    entry.flags = MDX_HANDLE_OWN_BLOCK;
    ASSERT_EQ(mdx_handles_find(id, &entry), 1);
    EXPECT_EQ(entry.flags, 0u);
}

TEST_F(LiveHandles, SmallNumbersAndTheRecordsAddressAreNoIds)
{
    const uint64_t id = mdx_handles_add(&records[0], &owner_a, nullptr);
    for (uint64_t forged : {uint64_t{0}, uint64_t{1}, uint64_t{2}, reinterpret_cast<uint64_t>(&records[0])}) {
        // An id is just a number and could equal one of these values, in which case finding it
        // would be correct.
        if (forged != id) {
            EXPECT_EQ(mdx_handles_find(forged, nullptr), 0) << forged;
        }
    }
}

TEST_F(LiveHandles, RefusesNullAndDuplicateRecords)
{
    EXPECT_EQ(mdx_handles_add(nullptr, &owner_a, nullptr), 0u);
    const uint64_t id = mdx_handles_add(&records[0], &owner_a, nullptr);
    ASSERT_NE(id, 0u);
    // A different owner and check do not make the record new: its address alone decides that it is
    // a duplicate.
    EXPECT_EQ(mdx_handles_add(&records[0], &owner_b, accept_everything), 0u);
    MdxHandleEntry entry{};
    ASSERT_EQ(mdx_handles_find(id, &entry), 1);
    EXPECT_EQ(entry.owner, &owner_a) << "a refused add changes nothing";
    EXPECT_EQ(entry.check, nullptr);
}

// A record's memory is reused at once by the allocator: its next handle must
// not be the released one, or the released handle would drive the new model.
TEST_F(LiveHandles, ARemovedIdStaysDeadWhenItsRecordComesBack)
{
    std::set<uint64_t> ids;
    for (int round = 0; round < 100; ++round) {
        const uint64_t id = mdx_handles_add(&records[0], &owner_a, nullptr);
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(ids.insert(id).second) << "id given twice";
        EXPECT_EQ(mdx_handles_remove(id), 1);
        EXPECT_EQ(mdx_handles_find(id, nullptr), 0);
        EXPECT_EQ(mdx_handles_remove(id), 0);
    }
}

TEST_F(LiveHandles, RemovingAnOwnerReleasesOnlyItsRecords)
{
    const uint64_t first = mdx_handles_add(&records[0], &owner_a, nullptr);
    const uint64_t other = mdx_handles_add(&records[1], &owner_b, nullptr);
    const uint64_t second = mdx_handles_add(&records[2], &owner_a, nullptr);

    EXPECT_EQ(mdx_handles_remove_owner(&owner_a, record_release), 2u);

    // Compared as sets, so the order in which an owner's records are released is left open.
    EXPECT_EQ(std::set<void*>(released.begin(), released.end()), (std::set<void*>{&records[0], &records[2]}));
    EXPECT_EQ(mdx_handles_find(first, nullptr), 0);
    EXPECT_EQ(mdx_handles_find(second, nullptr), 0);
    EXPECT_EQ(mdx_handles_find(other, nullptr), 1);
    EXPECT_EQ(mdx_handles_remove_owner(&owner_a, record_release), 0u);
    EXPECT_NE(mdx_handles_add(&records[0], &owner_b, nullptr), 0u) << "a released record may come back";
}

// A forked child holds a copy of its parent's table; the parent's handles
// are no handles there, and the two processes must not give the same ids.
TEST_F(LiveHandles, AForkedChildKnowsNoneOfItsParentsIdsAndGivesItsOwn)
{
    const uint64_t parents = mdx_handles_add(&records[0], &owner_a, nullptr);
    ASSERT_NE(parents, 0u);
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Braced initialisers run left to right, so the parent's id is looked up before the child
        // adds anything.
        const uint64_t report[2] = {static_cast<uint64_t>(mdx_handles_find(parents, nullptr)),
                                    mdx_handles_add(&records[1], &owner_a, nullptr)};
        // The child reports through the pipe and the exit status, since a failed expectation here
        // would stay in its own copy of the test state. _exit skips the exit handlers and stream
        // buffers inherited from the parent.
        _exit(write(channel[1], report, sizeof report) == sizeof report ? 0 : 1);
    }
    // With the parent's write end closed, read returns 0 if the child dies before writing, instead
    // of blocking forever.
    close(channel[1]);
    uint64_t report[2] = {};
    const ssize_t got = read(channel[0], report, sizeof report);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof report));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The parent's first add since the fork, like the child's: if both merely counted on from the
    // copied table, the two ids would be equal.
    const uint64_t parents_next = mdx_handles_add(&records[1], &owner_a, nullptr);
    EXPECT_EQ(report[0], 0u) << "the parent's handle is live in the child";
    EXPECT_NE(report[1], 0u);
    EXPECT_NE(report[1], parents_next) << "the child gave the id its parent gave next";
    EXPECT_EQ(mdx_handles_find(parents, nullptr), 1) << "the parent keeps its own";
}

// Hosts may call plug-ins from several threads at once: every operation of
// the table, from any thread, sees it whole.
TEST(LiveHandlesThreads, EveryOperationIsSafeFromAnyThread)
{
    constexpr int THREADS = 8;
    constexpr int ROUNDS = 3000;
    static char owners[THREADS];
    static int records[THREADS][ROUNDS];
    std::atomic<int> faults{0};
    std::vector<std::vector<uint64_t>> kept(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        // The thread number is captured by value because the loop goes on changing it; the
        // captured references stay valid until the joins.
        threads.emplace_back([t, &faults, &kept] {
            for (int k = 0; k < ROUNDS; ++k) {
                const uint64_t id = mdx_handles_add_flagged(&records[t][k], &owners[t], nullptr, MDX_HANDLE_OWN_BLOCK);
                MdxHandleEntry entry{};
                if (id == 0 || mdx_handles_find(id, &entry) != 1 || entry.record != &records[t][k]
                    || mdx_handles_set_run_broken(id, 1) != 1 || mdx_handles_run_broken(id) != 1) {
                    ++faults;
                }
                if (k % 2 == 0) {
                    faults += mdx_handles_remove(id) != 1;
                    faults += mdx_handles_find(id, nullptr) != 0;
                } else {
                    // No lock is needed: the outer vector already has its full size, and each
                    // thread appends to its own element.
                    kept[t].push_back(id);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(faults.load(), 0);
    std::set<uint64_t> distinct;
    for (int t = 0; t < THREADS; ++t) {
        distinct.insert(kept[t].begin(), kept[t].end());
        EXPECT_EQ(mdx_handles_remove_owner(&owners[t], nullptr), kept[t].size()) << "thread " << t;
    }
    // Each thread keeps its 1500 odd rounds, so 8 threads leave 12000 ids; one given to two
    // threads would make the set smaller.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(THREADS * (ROUNDS / 2))) << "every id given once";
}

}  // namespace
