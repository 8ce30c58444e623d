/*
 * Checks how ResolvedModule gives one descriptor interface to both record layouts, and who owns
 * what afterwards. A current record is used as it is, while a legacy one gets an adapter allocated
 * for that resolution. Ending a resolution leaves the record alive; release() destroys the module,
 * after which the test must drop its own pointer to the record. Call logs and allocation counts
 * show which of these happened.
 */
#include "module/resolved_module.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_legacy_module.h"
#include "module/legacy_module.h"
#include "tests/support/allocation_failure.h"

namespace {
using Calls = std::vector<std::string>;

// A current-layout module whose slots record the instance they were given.
std::vector<std::string> current_calls;
void* current_instance_seen = nullptr;

int32_t current_destroy(void* instance)
{
    current_calls.push_back("destroy");
    current_instance_seen = instance;
    return 0;
}

int32_t current_finish(void* instance)
{
    current_calls.push_back("finish");
    current_instance_seen = instance;
    return 0;
}

class CurrentRecordTest : public ::testing::Test {
protected:
    // The log and the seen instance are file-wide and outlast a test, so they are reset here.
    // Slots other than destroy and finish stay null from calloc and must not be called.
    void SetUp() override
    {
        current_calls.clear();
        current_instance_seen = nullptr;
        // Comes from calloc because release() frees the descriptor, as TearDown does when no
        // release took place.
        descriptor = static_cast<ModuleDescriptor*>(std::calloc(1, sizeof(ModuleDescriptor)));
        clear_descriptor_words(descriptor);
        descriptor->destroy = current_destroy;
        descriptor->finish = current_finish;
        descriptor->instance = &instance_state;
    }

    // Does nothing for a test that released the record and set the pointer to null.
    void TearDown() override { std::free(descriptor); }

    int instance_state = 0;
    ModuleDescriptor* descriptor = nullptr;
};

TEST_F(CurrentRecordTest, IsUsedDirectlyWithoutAnAllocation)
{
    // Without a budget it lets allocations succeed and just counts them.
    AllocationFailure counting;
    ResolvedModule resolved(descriptor);

    EXPECT_TRUE(resolved.ok());
    EXPECT_FALSE(resolved.is_legacy());
    EXPECT_EQ(resolved.descriptor(), descriptor);
    EXPECT_EQ(counting.allocations(), 0);
}

TEST_F(CurrentRecordTest, OutlivesItsResolution)
{
    {
        // Goes out of scope without a release, so its destructor must neither call destroy nor
        // free the record, which is read again below.
        ResolvedModule resolved(descriptor);
        resolved.descriptor()->finish(resolved.descriptor()->instance);
    }

    EXPECT_EQ(descriptor->finish, current_finish);
    EXPECT_EQ(current_calls, Calls{"finish"});
}

TEST_F(CurrentRecordTest, ReleaseDestroysOnceAndFreesTheLoadersDescriptor)
{
    {
        ResolvedModule resolved(descriptor);
        resolved.release();
        // The release has freed this memory; TearDown would otherwise free it again.
        descriptor = nullptr;

        EXPECT_FALSE(resolved.ok());
        EXPECT_EQ(resolved.descriptor(), nullptr);
        // A second release, and the destructor after it, must find nothing left to do: the log
        // below holds a single "destroy".
        resolved.release();
    }

    EXPECT_EQ(current_calls, Calls{"destroy"});
    EXPECT_EQ(current_instance_seen, &instance_state);
}

class LegacyRecordTest : public ::testing::Test {
protected:
    FakeLegacyModule legacy;
};

TEST_F(LegacyRecordTest, IsWrappedInAnAdapterOfItsOwn)
{
    AllocationFailure counting;
    ResolvedModule resolved(legacy.record());

    ASSERT_TRUE(resolved.ok());
    EXPECT_TRUE(resolved.is_legacy());
    // The two pointers have different types, so one is turned into a plain address for the
    // comparison.
    EXPECT_NE(static_cast<const void*>(resolved.descriptor()), legacy.record());
    EXPECT_EQ(resolved.descriptor()->instance, legacy.record());
    EXPECT_EQ(counting.allocations(), 1);
}

TEST_F(LegacyRecordTest, SlotsReachTheLegacyRoutinesWithItsInstance)
{
    ResolvedModule resolved(legacy.record());
    ASSERT_TRUE(resolved.ok());
    const ModuleDescriptor& module = *resolved.descriptor();

    module.begin(module.instance, 128, 1000.0);
    module.finish(module.instance);

    // The calls pass through two levels: the adapter's instance is the record, and the record's
    // instance is what the routines receive.
    EXPECT_EQ(legacy.log().calls, (Calls{"begin", "finish"}));
    EXPECT_EQ(legacy.log().instance, legacy.instance());
}

TEST_F(LegacyRecordTest, TwoResolutionsEachBuildAFreshAdapter)
{
    const LegacyModule before = *legacy.record();
    AllocationFailure counting;
    {
        ResolvedModule first(legacy.record());
        ASSERT_TRUE(first.ok());
        first.descriptor()->finish(first.descriptor()->instance);
    }
    ResolvedModule second(legacy.record());

    EXPECT_EQ(counting.allocations(), 2);
    // Byte for byte the record is unchanged by the first resolution, so the second one starts from
    // the same state and makes an adapter of its own, hence two allocations.
    EXPECT_EQ(std::memcmp(legacy.record(), &before, sizeof before), 0);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.descriptor()->layout_marker, 0u);
    EXPECT_EQ(second.descriptor()->spare, 0u);
    EXPECT_EQ(second.descriptor()->instance, legacy.record());
    EXPECT_EQ(second.descriptor()->finish, legacy_finish);
}

TEST_F(LegacyRecordTest, ReleaseCallsLegacyReleaseOnceAndNoFinish)
{
    LegacyModule* record = legacy.record();
    {
        ResolvedModule resolved(record);
        ASSERT_TRUE(resolved.ok());
        resolved.release();
        // The release freed the record, so the fixture must let go of it before its destructor
        // runs.
        legacy.forget_record();
        EXPECT_FALSE(resolved.ok());
    }

    // Read after the scope has ended, so a second release by the destructor would show up too.
    EXPECT_EQ(legacy.log().calls, Calls{"release"});
    EXPECT_EQ(legacy.log().release_record, record);
    EXPECT_EQ(legacy.log().release_first, 0);
    EXPECT_EQ(legacy.log().release_second, -1);
}

TEST_F(LegacyRecordTest, FailedAdapterAllocationLeavesTheResolutionFailedAndCallsNothing)
{
    const LegacyModule before = *legacy.record();
    {
        AllocationFailure failing(0);
        ResolvedModule resolved(legacy.record());

        EXPECT_FALSE(resolved.ok());
        EXPECT_EQ(resolved.descriptor(), nullptr);
        // Releasing a failed resolution must not reach the module: the record stays with the
        // fixture, which still frees it.
        resolved.release();
    }

    EXPECT_TRUE(legacy.log().calls.empty());
    EXPECT_EQ(std::memcmp(legacy.record(), &before, sizeof before), 0);
}
}  // namespace
