// A command on a legacy record whose adapter cannot be allocated calls no
// routine of the record; the same command afterwards works, and releasing
// frees the record and every adapter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "module/legacy_module.h"
#include "module/resolved_module.h"
#include "tests/unit/robustness/call_allocations.h"
#include "tests/unit/robustness/leak_check.h"

namespace {

// One counter for each routine of the record, so a test can tell exactly which routine a command
// reached.
struct RoutineCalls {
    int release = 0;
    int begin = 0;
    int step = 0;
    int finish = 0;
    int property = 0;
};
// File-level because the routines are plain functions without access to a test object;
// run_commands resets it at the start of each run.
RoutineCalls calls;
// Only its address is used, as the record's instance. It is static, so no routine has to free it.
int legacy_state = 0;

int32_t count_release(LegacyModule*, int32_t, int32_t)
{
    ++calls.release;
    return 0;
}

int32_t count_begin(void*, int32_t frame_size, float)
{
    ++calls.begin;
    return frame_size;
}

// A foreign module's own block, from the standard allocator as the contract asks.
int32_t count_step(void*, double**, double** out)
{
    ++calls.step;
    // step_command passes this block to std::free, so it has to come from the malloc family and
    // not from new.
    auto* block = static_cast<double*>(std::calloc(1, sizeof(double)));
    block[0] = END_OF_TRAIN;
    *out = block;
    // The result counts the doubles in the block, here just the terminator.
    return 1;
}

int32_t count_finish(void*)
{
    ++calls.finish;
    return 0;
}

int32_t count_property(void*, const char*, void*, int32_t)
{
    ++calls.property;
    return PROP_OK;
}

// The record is on the heap because releasing it must free it; one left behind would show up in
// the leak check.
LegacyModule* make_record()
{
    auto* record = static_cast<LegacyModule*>(std::calloc(1, sizeof(LegacyModule)));
    *record = LegacyModule{&legacy_state, count_release, count_begin, count_step, count_finish, count_property};
    return record;
}

void begin_command(const ModuleDescriptor& module)
{
    module.begin(module.instance, 8, 1000.0);
}

void step_command(const ModuleDescriptor& module)
{
    double input = 0;
    double* in = &input;
    double* out = nullptr;
    module.step(module.instance, &in, &out);
    std::free(out);
}

void config_command(const ModuleDescriptor& module)
{
    double value = 1;
    module.property(module.instance, "Gain", &value, PROP_SET);
}

void finish_command(const ModuleDescriptor& module)
{
    module.finish(module.instance);
}

// Ties a command to the counter it must raise: `routine` points to a member of RoutineCalls, so
// `calls.*command.routine` reads that counter.
struct Command {
    const char* name;
    void (*run)(const ModuleDescriptor& module);
    int RoutineCalls::*routine;
};

// Release is kept out of this table because the record is gone afterwards; run_commands issues it
// last.
const Command COMMANDS[] = {
    {"begin", begin_command, &RoutineCalls::begin},
    {"step", step_command, &RoutineCalls::step},
    {"config", config_command, &RoutineCalls::property},
    {"finish", finish_command, &RoutineCalls::finish},
};

// Resolves the record as a command does; with no adapter nothing is called.
// Returns whether the command got to its slot.
bool run_command(LegacyModule* record, const Command& command, const AllocationFailure& seam)
{
    // Must be taken before the module is resolved, since it notes the allocation count at this
    // moment. Taken later, it would miss the adapter's allocation and failed_index() would give -1
    // for a refused command.
    const CallAllocations allocations(seam);
    const int before = calls.*command.routine;
    ResolvedModule module(record);
    // Resolving has to fail exactly when an allocation failed in it, and to succeed otherwise.
    EXPECT_EQ(module.ok(), allocations.failed_index() < 0) << command.name;
    if (!module.ok()) {
        EXPECT_EQ(calls.*command.routine, before) << command.name;
        return false;
    }
    command.run(*module.descriptor());
    EXPECT_EQ(calls.*command.routine, before + 1) << command.name;
    return true;
}

// Like run_command, but a refusal must leave the record unreleased, so that the caller can try
// again with the same pointer.
bool release_command(LegacyModule* record, const AllocationFailure& seam)
{
    const CallAllocations allocations(seam);
    ResolvedModule module(record);
    EXPECT_EQ(module.ok(), allocations.failed_index() < 0) << "release";
    if (!module.ok()) {
        EXPECT_EQ(calls.release, 0);
        return false;
    }
    module.release();
    return true;
}

// Each command once, a refused one repeated; returns the allocations asked for.
int run_commands(int failing_allocation)
{
    calls = RoutineCalls{};
    // Just the chosen allocation may fail, because the repeat of a refused command has to get its
    // adapter.
    const AllocationFailure seam(failing_allocation, AllocationFailure::THAT_ONE_ALONE);
    LegacyModule* record = make_record();
    for (const Command& command : COMMANDS) {
        if (!run_command(record, command, seam)) {
            EXPECT_TRUE(run_command(record, command, seam)) << command.name << " again";
        }
    }
    if (!release_command(record, seam)) {
        EXPECT_TRUE(release_command(record, seam)) << "release again";
    }
    // Each routine ran once whether or not a command was repeated, so the refused attempt reached
    // none of them.
    EXPECT_EQ(calls.begin, 1);
    EXPECT_EQ(calls.step, 1);
    EXPECT_EQ(calls.property, 1);
    EXPECT_EQ(calls.finish, 1);
    EXPECT_EQ(calls.release, 1);
    return seam.allocations();
}

TEST(LegacyAllocationSweep, ACommandWithoutAnAdapterCallsNothingAndTheNextOneWorks)
{
    // The clean run supplies the range to sweep: four table commands and the release make 5, so
    // numbers 0 to 4 fail in turn.
    const int allocations = run_commands(AllocationFailure::NONE);
    EXPECT_EQ(allocations, 5) << "one adapter per command";
    EXPECT_FALSE(leaked_since_last_check());
    for (int failing = 0; failing < allocations; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing) + " fails");
        // The refused request is counted and so is its repeat. With number 2 failing, config is
        // refused, asks again as 3, finish takes 4 and release 5, which makes 6.
        EXPECT_EQ(run_commands(failing), allocations + 1);
        EXPECT_FALSE(leaked_since_last_check());
    }
}

}  // namespace
