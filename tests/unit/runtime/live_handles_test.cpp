#include "runtime/live_handles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

InputVerdict accept_everything(const void*, const double*, int64_t)
{
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 0, 0};
}

std::vector<void*> released;

void record_release(void* record)
{
    released.push_back(record);
    EXPECT_EQ(mdx_handles_find(record, nullptr), 0) << "a record is handed out only after it left the table";
}

class LiveHandles : public ::testing::Test {
protected:
    void TearDown() override
    {
        mdx_handles_remove_owner(&owner_a, nullptr);
        mdx_handles_remove_owner(&owner_b, nullptr);
        released.clear();
    }
    const char owner_a = 0;
    const char owner_b = 0;
    int records[4] = {};
};

TEST_F(LiveHandles, FindsWhatWasAddedWithItsOwnerAndCheck)
{
    ASSERT_EQ(mdx_handles_add(&records[0], &owner_a, accept_everything), 0);
    MdxHandleEntry entry{};
    ASSERT_EQ(mdx_handles_find(&records[0], &entry), 1);
    EXPECT_EQ(entry.record, &records[0]);
    EXPECT_EQ(entry.owner, &owner_a);
    EXPECT_EQ(entry.check, &accept_everything);
    EXPECT_EQ(mdx_handles_find(&records[1], &entry), 0);
}

TEST_F(LiveHandles, RefusesNullAndDuplicateRecords)
{
    EXPECT_EQ(mdx_handles_add(nullptr, &owner_a, nullptr), -1);
    ASSERT_EQ(mdx_handles_add(&records[0], &owner_a, nullptr), 0);
    EXPECT_EQ(mdx_handles_add(&records[0], &owner_b, accept_everything), -1);
    MdxHandleEntry entry{};
    ASSERT_EQ(mdx_handles_find(&records[0], &entry), 1);
    EXPECT_EQ(entry.owner, &owner_a) << "a refused add changes nothing";
    EXPECT_EQ(entry.check, nullptr);
}

TEST_F(LiveHandles, RemovedRecordIsNoLongerLive)
{
    ASSERT_EQ(mdx_handles_add(&records[0], &owner_a, nullptr), 0);
    EXPECT_EQ(mdx_handles_remove(&records[0]), 1);
    EXPECT_EQ(mdx_handles_find(&records[0], nullptr), 0);
    EXPECT_EQ(mdx_handles_remove(&records[0]), 0);
}

TEST_F(LiveHandles, RemovingAnOwnerReleasesOnlyItsRecords)
{
    ASSERT_EQ(mdx_handles_add(&records[0], &owner_a, nullptr), 0);
    ASSERT_EQ(mdx_handles_add(&records[1], &owner_b, nullptr), 0);
    ASSERT_EQ(mdx_handles_add(&records[2], &owner_a, nullptr), 0);

    EXPECT_EQ(mdx_handles_remove_owner(&owner_a, record_release), 2u);

    EXPECT_EQ(released.size(), 2u);
    EXPECT_EQ(mdx_handles_find(&records[0], nullptr), 0);
    EXPECT_EQ(mdx_handles_find(&records[2], nullptr), 0);
    EXPECT_EQ(mdx_handles_find(&records[1], nullptr), 1);
    EXPECT_EQ(mdx_handles_remove_owner(&owner_a, record_release), 0u);
}

}  // namespace
