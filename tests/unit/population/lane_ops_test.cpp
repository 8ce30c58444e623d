// Each vector width's operations against EmulatedLanes of the same width,
// lane by lane and bit for bit, on values where IEEE answers differ from
// naive ones: NaN, infinities, signed zeros, subnormals and equal values.
// The lane kernels are tested whole on the emulation (lane_kernels_test):
// this is what is left, the mapping of each operation to the intrinsics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "models/population/lanes/lane_path.h"
#include "tests/unit/population/emulated_lanes.h"
#include "tests/unit/population/lane_ops.h"

namespace {

// Runs the same list of lane operations through a width's intrinsics and through EmulatedLanes,
// and demands equal results. Each TEST settles whether its width is built and whether the
// processor can run it, then hands that width's function to expect_like_emulation. There INPUTS is
// crossed with each insert lane, one LaneOpResults is filled from either side, and stored lanes
// are compared by their bits, masks and flags by value.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double SUBNORMAL = std::numeric_limits<double>::denorm_min();

// Pairs of eight-lane inputs.
struct Inputs {
    double a[8];
    double b[8];
};

// The first pair crosses over halfway: a is below b in lanes 0 to 3 and above it in lanes 4 to 7.
// The second puts NaN on one side and then the other, and sets infinity against itself, where the
// difference is NaN. The third has equal pairs, among them 1e308 with itself, whose sum overflows
// to infinity.
const Inputs INPUTS[] = {
    {{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}, {8.0, 7.0, 6.0, 5.0, 4.0, 3.0, 2.0, 1.0}},
    {{NOT_A_NUMBER, 1.0, -NOT_A_NUMBER, HUGE_VAL, -HUGE_VAL, 0.0, -0.0, SUBNORMAL},
     {1.0, NOT_A_NUMBER, 2.0, HUGE_VAL, 5.0, -0.0, 0.0, -SUBNORMAL}},
    {{0.5, 0.5, -3.0, 1e308, -1e308, SUBNORMAL, 3.0, -HUGE_VAL},
     {0.5, -0.5, -3.0, 1e308, 1e308, SUBNORMAL, NOT_A_NUMBER, -HUGE_VAL}},
};

bool same_bits(const double* x, const double* y, int count)
{
    // Comparing with == would fail a NaN against the same NaN and would pass 0.0 against -0.0;
    // comparing the bytes gets both right.
    return std::memcmp(x, y, static_cast<std::size_t>(count) * sizeof(double)) == 0;
}

template <int WIDTH>
void expect_like_emulation(void (*vector_ops)(const double*, const double*, int, LaneOpResults&))
{
    for (const Inputs& inputs : INPUTS) {
        // The lane also selects which b is inserted and which a is broadcast, so going through the
        // whole width moves the special values through both operations.
        for (int insert_lane = 0; insert_lane < WIDTH; ++insert_lane) {
            SCOPED_TRACE("inputs " + std::to_string(&inputs - INPUTS) + ", lane " + std::to_string(insert_lane));
            LaneOpResults expected{};
            LaneOpResults found{};
            apply_lane_ops<EmulatedLanes<WIDTH>>(inputs.a, inputs.b, insert_lane, expected);
            vector_ops(inputs.a, inputs.b, insert_lane, found);
            const struct {
                const char* name;
                const double* expected;
                const double* found;
            } values[] = {
                {"add", expected.add, found.add},
                {"sub", expected.sub, found.sub},
                {"mul", expected.mul, found.mul},
                {"max_of", expected.max_of, found.max_of},
                {"min_of", expected.min_of, found.min_of},
                {"select", expected.select_greater, found.select_greater},
                {"insert", expected.insert, found.insert},
                {"gather", expected.gather, found.gather},
                {"gather_two, first", expected.gather_first, found.gather_first},
                {"gather_two, second", expected.gather_second, found.gather_second},
                {"broadcast", expected.round_trip, found.round_trip},
            };
            for (const auto& value : values) {
                EXPECT_TRUE(same_bits(value.expected, value.found, WIDTH)) << value.name;
            }
            EXPECT_EQ(found.greater, expected.greater);
            EXPECT_EQ(found.not_greater, expected.not_greater);
            EXPECT_EQ(found.not_greater_equal, expected.not_greater_equal);
            EXPECT_EQ(found.both, expected.both);
            EXPECT_EQ(found.either, expected.either);
            EXPECT_EQ(found.but_not, expected.but_not);
            EXPECT_EQ(found.any_greater, expected.any_greater);
            EXPECT_EQ(found.any_none, expected.any_none);
        }
    }
}

TEST(LaneOpsTest, Avx2OperationsAnswerAsTheEmulation)
{
#if defined(MDX_AVX2_LANES)
    // The macro only says that the build has the AVX2 function to link against. The processor must
    // still be asked, because executing an instruction it lacks ends the process.
    if (!lane_path_runs(LanePath::avx2)) {
        GTEST_SKIP() << "this processor has no AVX2: its operations did not run";
    }
    std::printf("lane operations ran: avx2\n");
    expect_like_emulation<4>(avx2_lane_ops);
#else
    GTEST_SKIP() << "this build has no AVX2 lanes: their operations did not run";
#endif
}

TEST(LaneOpsTest, Avx512OperationsAnswerAsTheEmulation)
{
#if defined(MDX_AVX512_LANES)
    if (!lane_path_runs(LanePath::avx512)) {
        GTEST_SKIP() << "this processor has no AVX-512F: its operations did not run";
    }
    std::printf("lane operations ran: avx512\n");
    expect_like_emulation<8>(avx512_lane_ops);
#else
    GTEST_SKIP() << "this build has no AVX-512 lanes: their operations did not run";
#endif
}

}  // namespace
