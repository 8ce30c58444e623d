/*
 * Checks the adapter that presents a legacy record through the current descriptor layout, and the
 * test that tells the two layouts apart. The legacy_ functions are called directly with the record
 * as their instance; they reach the fake's routines, whose log shows what arrived, while the
 * replies set beforehand show how results travel back. The remaining tests put chosen values into
 * the first word of a record and ask is_legacy_record about it.
 */
#include "module/legacy_module.h"

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_legacy_module.h"
#include "tests/support/allocation_failure.h"

namespace {
using Calls = std::vector<std::string>;

// A new fake for each test, so the log starts empty and the replies start at zero with no step
// block.
class LegacyAdapterTest : public ::testing::Test {
protected:
    FakeLegacyModule legacy;
};

TEST_F(LegacyAdapterTest, AdapterIsACurrentRecordForwardingToTheLegacyOne)
{
    ModuleDescriptor* adapter = wrap_legacy_module(legacy.record());
    ASSERT_NE(adapter, nullptr);

    EXPECT_EQ(adapter->layout_marker, 0u);
    EXPECT_EQ(adapter->tag_a, 1);
    EXPECT_EQ(adapter->tag_b, 0);
    EXPECT_EQ(adapter->create, legacy_create);
    EXPECT_EQ(adapter->destroy, legacy_destroy);
    EXPECT_EQ(adapter->begin, legacy_begin);
    EXPECT_EQ(adapter->step, legacy_step);
    EXPECT_EQ(adapter->finish, legacy_finish);
    EXPECT_EQ(adapter->property, legacy_property);
    EXPECT_EQ(adapter->spare, 0u);
    // The adapter's instance is the legacy record, not the legacy instance: the slots need the
    // record to find both the routine and the instance to pass on.
    EXPECT_EQ(adapter->instance, legacy.record());
    EXPECT_TRUE(legacy.log().calls.empty());
    // Frees the adapter alone; the record still belongs to the fixture, which frees it at the end.
    std::free(adapter);
}

TEST_F(LegacyAdapterTest, WrappingFailsCleanlyWhenTheAdapterCannotBeAllocated)
{
    // With a budget of 0 the first allocation already fails.
    AllocationFailure failing(0);

    EXPECT_EQ(wrap_legacy_module(legacy.record()), nullptr);
    EXPECT_TRUE(legacy.log().calls.empty());
}

TEST_F(LegacyAdapterTest, CreateReturnsNullAndCallsNothing)
{
    // A copy taken beforehand, to show that create leaves the record's fields alone.
    const LegacyModule before = *legacy.record();

    EXPECT_EQ(legacy_create("any argument"), nullptr);
    EXPECT_EQ(legacy_create(nullptr), nullptr);

    EXPECT_TRUE(legacy.log().calls.empty());
    EXPECT_EQ(legacy.record()->instance, before.instance);
    EXPECT_EQ(legacy.record()->release, before.release);
}

struct SampleRateCase {
    const char* name;
    double given;
    float expected;
};

// GoogleTest finds this overload by its name and uses it to print the parameter; otherwise it
// would show the raw bytes of the struct.
void PrintTo(const SampleRateCase& c, std::ostream* os)
{
    *os << c.name;
}

class LegacySampleRateTest : public LegacyAdapterTest, public ::testing::WithParamInterface<SampleRateCase> {};

// The slot takes a double but the legacy routine a float. 0.1 has no exact form in either, so its
// row expects the rounded float; 1000 and 44100 are exact in both.
TEST_P(LegacySampleRateTest, BeginGetsTheNearestSingle)
{
    legacy_begin(legacy.record(), 256, GetParam().given);

    EXPECT_EQ(legacy.log().calls, Calls{"begin"});
    EXPECT_EQ(legacy.log().instance, legacy.instance());
    EXPECT_EQ(legacy.log().frame_size, 256);
    EXPECT_EQ(legacy.log().sample_rate, GetParam().expected);
}

// The case name becomes part of the test name, so it may hold just letters, digits and underscores
// and must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Rates, LegacySampleRateTest,
                         ::testing::Values(SampleRateCase{"tenth", 0.1, static_cast<float>(0.1)},
                                           SampleRateCase{"thousand", 1000.0, 1000.0f},
                                           SampleRateCase{"cd_rate", 44100.0, 44100.0f}),
                         [](const ::testing::TestParamInfo<SampleRateCase>& info) { return info.param.name; });

struct BeginResultCase {
    const char* name;
    int32_t frame_size;
    int32_t legacy_result;
    int32_t adapter_result;
};

void PrintTo(const BeginResultCase& c, std::ostream* os)
{
    *os << c.name;
}

class LegacyBeginResultTest : public LegacyAdapterTest, public ::testing::WithParamInterface<BeginResultCase> {};

// The legacy routine reports success by returning the frame size, the adapter by returning 0. With
// a frame of 256, a reply of 256 gives 0, while 0 and 257 give 1. With a frame of 0, a reply of 0
// is a success, so testing the reply for nonzero would not do.
TEST_P(LegacyBeginResultTest, MapsFrameSizeToZeroAndAnythingElseToOne)
{
    legacy.replies().begin = GetParam().legacy_result;

    EXPECT_EQ(legacy_begin(legacy.record(), GetParam().frame_size, 1000.0), GetParam().adapter_result);
}

INSTANTIATE_TEST_SUITE_P(Results, LegacyBeginResultTest,
                         ::testing::Values(BeginResultCase{"frame_size_returned", 256, 256, 0},
                                           BeginResultCase{"zero_returned", 256, 0, 1},
                                           BeginResultCase{"one_more_returned", 256, 257, 1},
                                           BeginResultCase{"empty_frame_returned", 0, 0, 0},
                                           BeginResultCase{"minus_one_returned", 1, -1, 1}),
                         [](const ::testing::TestParamInfo<BeginResultCase>& info) { return info.param.name; });

TEST_F(LegacyAdapterTest, StepPassesBothPointersThroughSoAReplacedOutputReachesTheCaller)
{
    double input[] = {0.5, END_OF_TRAIN};
    double buffer[1] = {};
    double block[] = {0.25, END_OF_TRAIN};
    double* in = input;
    double* out = buffer;
    legacy.replies().step = 2;
    legacy.replies().step_block = block;

    EXPECT_EQ(legacy_step(legacy.record(), &in, &out), 2);

    EXPECT_EQ(legacy.log().calls, Calls{"step"});
    EXPECT_EQ(legacy.log().instance, legacy.instance());
    // Compares the addresses of the caller's own pointers. Had the adapter passed on a copy of
    // out, the routine would have replaced the copy, and the caller would still see buffer.
    EXPECT_EQ(legacy.log().in, &in);
    EXPECT_EQ(legacy.log().out, &out);
    EXPECT_EQ(in, input);
    EXPECT_EQ(out, block);
}

TEST_F(LegacyAdapterTest, StepLeavesAnUnreplacedOutputAsItWas)
{
    double input[] = {0.0};
    double buffer[3] = {};
    double* in = input;
    double* out = buffer;
    // No step block is set, so the routine returns a count without writing to *out.
    legacy.replies().step = 3;

    EXPECT_EQ(legacy_step(legacy.record(), &in, &out), 3);
    EXPECT_EQ(out, buffer);
}

TEST_F(LegacyAdapterTest, PropertyPassesAllFourArgumentsUnchanged)
{
    const char name[] = "Threshold";
    double value = 2.0;
    // An unusual reply, so that an adapter answering PROP_OK by itself would be noticed.
    legacy.replies().property = PROP_BADOP;

    EXPECT_EQ(legacy_property(legacy.record(), name, &value, PROP_GET), PROP_BADOP);

    EXPECT_EQ(legacy.log().calls, Calls{"property"});
    EXPECT_EQ(legacy.log().instance, legacy.instance());
    // Compares the pointers, not the characters: the name must arrive without being copied.
    EXPECT_EQ(legacy.log().name, name);
    EXPECT_EQ(legacy.log().value, &value);
    EXPECT_EQ(legacy.log().op, PROP_GET);
}

TEST_F(LegacyAdapterTest, FinishForwardsTheInstanceAndItsResult)
{
    legacy.replies().finish = 7;

    EXPECT_EQ(legacy_finish(legacy.record()), 7);

    EXPECT_EQ(legacy.log().calls, Calls{"finish"});
    EXPECT_EQ(legacy.log().instance, legacy.instance());
}

TEST_F(LegacyAdapterTest, DestroyReleasesOnceWithTheRecordItselfAndReturnsReleasesResult)
{
    // Kept in a local because destroying frees the record. Later checks compare this address but
    // must not read through it.
    LegacyModule* record = legacy.record();
    legacy.replies().release = 42;

    EXPECT_EQ(legacy_destroy(record), 42);
    // Must follow the destroy at once, or the fixture would free the record a second time.
    legacy.forget_record();

    EXPECT_EQ(legacy.log().calls, Calls{"release"});
    EXPECT_EQ(legacy.log().release_record, record);
    EXPECT_EQ(legacy.log().release_first, 0);
    EXPECT_EQ(legacy.log().release_second, -1);
}

// word0 is stored as the record's first word, which is the instance in the legacy layout and the
// zero layout_marker in the current one.
struct FirstWordCase {
    const char* name;
    uintptr_t word0;
    bool legacy;
};

void PrintTo(const FirstWordCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstWordTest : public ::testing::TestWithParam<FirstWordCase> {};

TEST_P(FirstWordTest, OnlyAZeroFirstWordMarksACurrentRecord)
{
    LegacyModule record{};
    // The made-up values point at no object, so the check may compare this word but not follow it.
    record.instance = reinterpret_cast<void*>(GetParam().word0);

    EXPECT_EQ(is_legacy_record(&record), GetParam().legacy);
}

// Gives the parameter list a real, nonzero address that exists before the tests run.
int some_state = 0;

// 0x100 has a zero low byte and 0x80000000 is negative as a signed 32-bit number, so a check of
// one byte, or for a positive signed value, would miss them.
INSTANTIATE_TEST_SUITE_P(Words, FirstWordTest,
                         ::testing::Values(FirstWordCase{"zero", 0, false}, FirstWordCase{"one", 1, true},
                                           FirstWordCase{"second_byte", 0x100, true},
                                           FirstWordCase{"top_bit", 0x80000000u, true},
                                           FirstWordCase{"real_pointer", reinterpret_cast<uintptr_t>(&some_state),
                                                         true}),
                         [](const ::testing::TestParamInfo<FirstWordCase>& info) { return info.param.name; });

TEST(FirstWord, DescriptorMadeByABuilderIsCurrent)
{
    ModuleDescriptor descriptor{};
    clear_descriptor_words(&descriptor);
    // A nonzero instance must not matter here, since in this layout it is not the first word.
    descriptor.instance = &descriptor;

    EXPECT_FALSE(is_legacy_record(&descriptor));
}
}  // namespace
