// The lane path a request names, on processors that run every path, all
// but AVX-512, or the scalar path only: what is taken, and whether the
// request was honoured.
#include <gtest/gtest.h>

#include <string>

#include "models/population/lanes/lane_path.h"

namespace {

// This and the next two functions replace the question to the real processor, so the cases give
// the same answers on any machine.
bool every_path_runs(LanePath)
{
    return true;
}

bool no_avx512(LanePath path)
{
    return path != LanePath::avx512;
}

bool scalar_only(LanePath path)
{
    return path == LanePath::scalar;
}

struct ChoiceCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* label;
    const char* asked;
    bool (*runs)(LanePath);
    LanePath taken;
    // False when something was asked for and not given; asking for nothing counts as honoured.
    bool honoured;
};

// Null and the empty string ask for nothing and get the widest path that runs. A request that
// cannot be met gets the same path but is not honoured: "avx512" without AVX-512 gives avx2 and
// false. Names match whole, in any case, so "avx", "avx5120" and "avx2 " are unknown.
const ChoiceCase CASES[] = {
    {"unset_takes_the_widest", nullptr, every_path_runs, LanePath::avx512, true},
    {"unset_without_avx512", nullptr, no_avx512, LanePath::avx2, true},
    {"unset_scalar_only", nullptr, scalar_only, LanePath::scalar, true},
    {"empty_asks_for_nothing", "", no_avx512, LanePath::avx2, true},
    {"scalar", "scalar", every_path_runs, LanePath::scalar, true},
    {"avx2", "avx2", every_path_runs, LanePath::avx2, true},
    {"avx512", "avx512", every_path_runs, LanePath::avx512, true},
    {"avx512_where_it_does_not_run", "avx512", no_avx512, LanePath::avx2, false},
    {"avx2_where_it_does_not_run", "avx2", scalar_only, LanePath::scalar, false},
    {"scalar_on_a_scalar_processor", "scalar", scalar_only, LanePath::scalar, true},
    {"unknown_name", "bogus", every_path_runs, LanePath::avx512, false},
    {"unknown_name_without_avx512", "fast", no_avx512, LanePath::avx2, false},
    {"upper_case", "AVX2", every_path_runs, LanePath::avx2, true},
    {"mixed_case", "ScAlAr", no_avx512, LanePath::scalar, true},
    {"upper_case_where_it_does_not_run", "AVX512", no_avx512, LanePath::avx2, false},
    {"a_prefix_of_a_name", "avx", every_path_runs, LanePath::avx512, false},
    {"a_name_and_more", "avx5120", every_path_runs, LanePath::avx512, false},
    {"a_name_with_a_space", "avx2 ", every_path_runs, LanePath::avx512, false},
};

class LaneChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LaneChoiceTest, TakesTheNamedPathOnlyWhereItRuns)
{
    const ChoiceCase& c = GetParam();
    const LaneChoice choice = choose_lane_path(c.asked, c.runs);
    // Compared by name, so that a failure prints the paths in words.
    EXPECT_STREQ(lane_path_name(choice.path), lane_path_name(c.taken));
    EXPECT_EQ(choice.honoured, c.honoured);
}

INSTANTIATE_TEST_SUITE_P(Requests, LaneChoiceTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.label); });

TEST(LaneChoice, UnsetTakesTheWidestPathThatRunsHere)
{
    // Without a second argument the choice rests on the processor running the test.
    const LaneChoice choice = choose_lane_path(nullptr);
    EXPECT_TRUE(choice.honoured);
    // The first path in this order that runs must be the one chosen; narrower ones are not looked
    // at.
    for (const LanePath path : WIDEST_FIRST) {
        if (lane_path_runs(path)) {
            EXPECT_STREQ(lane_path_name(choice.path), lane_path_name(path));
            return;
        }
    }
}

}  // namespace
