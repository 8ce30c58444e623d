/*
 * Builds a descriptor from each entry of MODEL_TABLE, first to check its contents, then with
 * allocations made to fail one step later per round. The failure hook takes no arguments, so its
 * budget lives in a file-wide counter that must be set before the hook is installed.
 */
#include "module/build_descriptor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "models/model_table.h"
#include "module/allocator.h"

namespace {

int allocations_left = 0;

bool fail_after_budget()
{
    // A budget of 2 lets two allocations pass and fails the third; the counter then goes on below
    // zero, so later ones fail too.
    return allocations_left-- <= 0;
}

// The models that answer no property call and leave that slot null.
const std::set<std::string> WITHOUT_PROPERTIES = {"poissgen"};

TEST(BuildDescriptor, FillsTheFixedWordsTheSlotsAndTheInstance)
{
    for (std::size_t k = 0; k < MODEL_COUNT; ++k) {
        const ModelEntry& model = *MODEL_TABLE[k];
        SCOPED_TRACE(model.name);
        ModuleDescriptor* descriptor = build_descriptor(model.fill_slots, "abc");
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(descriptor->layout_marker, 0u);
        EXPECT_EQ(descriptor->tag_a, 1);
        EXPECT_EQ(descriptor->tag_b, 0);
        EXPECT_EQ(descriptor->spare, 0u);
        EXPECT_TRUE(descriptor->create && descriptor->destroy && descriptor->begin && descriptor->step
                    && descriptor->finish);
        // Checked both ways: a listed model must leave the slot null, and an unlisted one must
        // fill it.
        EXPECT_EQ(descriptor->property != nullptr, WITHOUT_PROPERTIES.count(model.name) == 0);
        EXPECT_NE(descriptor->instance, nullptr);
        release_descriptor(descriptor);
    }
}

// Every allocation that building needs may fail; building then gives null
// and leaves nothing allocated (the sanitizer build checks the latter).
TEST(BuildDescriptor, AnyFailedAllocationGivesNullAndNoLeak)
{
    for (std::size_t k = 0; k < MODEL_COUNT; ++k) {
        const ModelEntry& model = *MODEL_TABLE[k];
        SCOPED_TRACE(model.name);
        // The first budget that suffices ends the loop, so the smaller ones have failed at each
        // allocation in turn.
        for (int budget = 0;; ++budget) {
            allocations_left = budget;
            set_allocation_failer(fail_after_budget);
            ModuleDescriptor* descriptor = build_descriptor(model.fill_slots, nullptr);
            // Removed before the release and the checks, so that the budget applies to building
            // alone.
            set_allocation_failer(nullptr);
            if (descriptor != nullptr) {
                EXPECT_GT(budget, 0);
                release_descriptor(descriptor);
                break;
            }
        }
    }
}

}  // namespace
