// The lanes of a population against the same fibres stepped one by one
// through their own slots: every list and every state bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "models/model_table.h"
#include "models/poissgen/state.h"
#include "models/refgen/state.h"
#include "tests/unit/population/emulated_fibres.h"
#include "tests/unit/population/fibre_set.h"

namespace {

constexpr double SAMPLE_RATE = 20000.0;

struct ModelKind {
    const char* name;
    FillSlots fill_slots;
    std::size_t state_size;
    double highest_rate;  // of the random frames
};

const ModelKind POISSON{"poisson", mdx::poissgen::fill_slots, sizeof(mdx::poissgen::PoissonGenState), 30000.0};
const ModelKind REFRACTORY{"refractory", mdx::refgen::fill_slots, sizeof(mdx::refgen::RefGenState), 3000.0};

using RunLanes = bool (*)(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);

// A model's lanes on one path, as a population takes them.
template <LaneStep STEP, LanePath PATH>
bool on_path(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return STEP(fibres, blocks, count, rates, PATH);
}

struct Case {
    ModelKind model;
    const char* path_name;
    LanePath needs;  // the path this processor must run for the case to run
    RunLanes run;
};

std::string describe(const Case& c)
{
    return std::string(c.model.name) + "_" + c.path_name;
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << describe(c);
}

std::string case_name(const ::testing::TestParamInfo<Case>& info)
{
    return describe(info.param);
}

// The same fibres twice, with the same seeds: one set stepped by the lanes,
// the other through each fibre's own step.
class LaneKernelsTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        const Case& c = GetParam();
        if (!lane_path_runs(c.needs)) {
            GTEST_SKIP() << "this processor or build has no " << lane_path_name(c.needs) << " lanes: "
                         << describe(c) << " did not run";
        }
        RecordProperty("lane_path", c.path_name);
        std::printf("lanes ran: %s\n", describe(c).c_str());
    }

    struct Pair {
        Pair(const ModelKind& model, int64_t count, uint64_t first_seed)
            : lanes(model.fill_slots, count, first_seed), singles(model.fill_slots, count, first_seed), lists(count)
        {
        }
        FibreSet lanes;
        FibreSet singles;
        FibreLists lists;

        void set(const char* name, double value)
        {
            lanes.set(name, value);
            singles.set(name, value);
        }
        void set(int64_t fibre, const char* name, double value)
        {
            lanes.set(fibre, name, value);
            singles.set(fibre, name, value);
        }
        void begin(int32_t frame_size)
        {
            lanes.begin(frame_size, SAMPLE_RATE);
            singles.begin(frame_size, SAMPLE_RATE);
        }
    };

    // One frame through both sets; fibre k reads rates + k * stride.
    void expect_same_frame(Pair& pair, const std::vector<double>& rates, int64_t stride, const std::string& where)
    {
        const Case& c = GetParam();
        pair.lists.clear();
        ASSERT_TRUE(c.run(pair.lanes.instances(), pair.lists.blocks(), pair.lanes.count(),
                          FibreRates{rates.data(), stride}));
        const std::vector<std::vector<double>> expected = pair.singles.step_each(rates.data(), stride);
        const std::vector<std::vector<double>> found = pair.lists.values();
        for (int64_t k = 0; k < pair.lanes.count(); ++k) {
            SCOPED_TRACE(where + ", fibre " + std::to_string(k));
            EXPECT_EQ(found[k], expected[k]);
            EXPECT_EQ(std::memcmp(pair.lanes.instances()[k], pair.singles.instances()[k], c.model.state_size), 0)
                << "the states differ";
        }
    }

    bool is_refractory() const { return GetParam().model.fill_slots == mdx::refgen::fill_slots; }
};

TEST_P(LaneKernelsTest, RandomFramesGiveEachFibreItsOwnRun)
{
    constexpr int32_t FRAME_SIZE = 600;
    std::mt19937 engine(14);
    std::vector<int64_t> counts;
    for (int64_t count = 1; count <= 37; ++count) {
        counts.push_back(count);
    }
    // Whole blocks of 64 lanes and one lane beyond.
    counts.insert(counts.end(), {63, 64, 65, 129});
    for (const int64_t count : counts) {
        for (const bool shared : {true, false}) {
            const std::string where = "K " + std::to_string(count) + (shared ? " shared" : " per fibre");
            Pair pair(GetParam().model, count, 1000 * static_cast<uint64_t>(count));
            if (is_refractory()) {
                pair.set("Repetition", 2.0);
                for (int64_t k = 0; k < count; ++k) {
                    // Spontaneous-rate classes, 0 among them (no refractoriness at the start).
                    pair.set(k, "spont", static_cast<double>(k % 4) * 40.0);
                }
            }
            pair.begin(FRAME_SIZE);
            const int64_t columns = shared ? 1 : count;
            for (int frame = 0; frame < 3; ++frame) {
                const std::vector<double> rates =
                    random_frame(engine, FRAME_SIZE * columns, GetParam().model.highest_rate);
                expect_same_frame(pair, rates, shared ? 0 : FRAME_SIZE, where + ", frame " + std::to_string(frame));
            }
        }
    }
}

// A rate equal to what is left of the threshold leaves exactly 0.0; one just
// below it leaves a single unit in the last place. The samples after either
// are zero, negative or positive, fibre by fibre. In frames of two samples
// the rate that reaches comes after a rate of 0, so that it is the second
// of a pair the lanes may take at once. With spont 0 the recovery factor of
// the refractory generator is exactly 1, so its drive is the rate.
TEST_P(LaneKernelsTest, EqualitiesAndTinyLeftoversTakeTheExactStep)
{
    constexpr int64_t COUNT = 71;
    for (const int32_t frame_size : {1, 2}) {
        const std::string frames = "frames of " + std::to_string(frame_size) + ", ";
        Pair pair(GetParam().model, COUNT, 77);
        if (is_refractory()) {
            pair.set("spont", 0.0);
        }
        pair.begin(frame_size);
        std::vector<double> reaching(COUNT * frame_size, 0.0);
        for (int64_t k = 0; k < COUNT; ++k) {
            const double left = is_refractory()
                                    ? pair.lanes.state<mdx::refgen::RefGenState>(k).threshold_left
                                    : pair.lanes.state<mdx::poissgen::PoissonGenState>(k).threshold_left;
            reaching[(k + 1) * frame_size - 1] = k % 2 == 0 ? left : std::nextafter(left, 0.0);
        }
        expect_same_frame(pair, reaching, frame_size, frames + "the reaching sample");
        for (int64_t k = 0; k < COUNT; k += 2) {
            const double left = is_refractory()
                                    ? pair.singles.state<mdx::refgen::RefGenState>(k).threshold_left
                                    : pair.singles.state<mdx::poissgen::PoissonGenState>(k).threshold_left;
            ASSERT_EQ(left, 0.0) << frames << "fibre " << k << " did not meet the equality";
        }
        std::vector<double> after(COUNT * frame_size);
        const double kinds[] = {0.0, -50.0, 400.0};
        for (std::size_t i = 0; i < after.size(); ++i) {
            after[i] = kinds[(i / 2) % 3];
        }
        expect_same_frame(pair, after, frame_size, frames + "the samples after");
        std::mt19937 engine(3);
        for (int frame = 0; frame < 50; ++frame) {
            expect_same_frame(pair, random_frame(engine, COUNT * frame_size, GetParam().model.highest_rate),
                              frame_size, frames + "frame " + std::to_string(frame));
        }
    }
}

// Every other fibre is driven hard enough to spike as soon as it can, the
// others are silent or slow: in one sample some lanes spike while others are
// dead or live without a spike.
TEST_P(LaneKernelsTest, LanesThatSpikeBesideDeadOnesStayApart)
{
    constexpr int32_t FRAME_SIZE = 400;
    constexpr int64_t COUNT = 67;
    Pair pair(GetParam().model, COUNT, 5);
    pair.begin(FRAME_SIZE);
    std::vector<double> rates(FRAME_SIZE * COUNT);
    for (int64_t k = 0; k < COUNT; ++k) {
        const double rate = k % 2 == 0 ? 1e6 : (k % 4 == 1 ? 0.0 : 150.0);
        std::fill_n(rates.begin() + k * FRAME_SIZE, FRAME_SIZE, rate);
    }
    for (int frame = 0; frame < 4; ++frame) {
        expect_same_frame(pair, rates, FRAME_SIZE, "frame " + std::to_string(frame));
    }
}

// A step called straight through its slot meets rates that no command lets
// through; each fibre counts them as 0, as its own step does.
TEST_P(LaneKernelsTest, RatesThatAreNotFiniteCountAsTheSingleStepCountsThem)
{
    constexpr int32_t FRAME_SIZE = 64;
    constexpr int64_t COUNT = 9;
    Pair pair(GetParam().model, COUNT, 31);
    pair.begin(FRAME_SIZE);
    const double odd_values[] = {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL};
    std::mt19937 engine(8);
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<double> rates = random_frame(engine, FRAME_SIZE * COUNT, GetParam().model.highest_rate);
        for (std::size_t sample = 0; sample < rates.size(); sample += 7) {
            rates[sample] = odd_values[(sample / 7) % 3];
        }
        expect_same_frame(pair, rates, FRAME_SIZE, "frame " + std::to_string(frame));
    }
}

// Every path of each model; the emulated one runs the blocks of the AVX-512
// lanes in plain arrays, on any processor.
const Case CASES[] = {
    {POISSON, "scalar", LanePath::scalar, on_path<mdx::poissgen::step_fibres, LanePath::scalar>},
    {POISSON, "avx2", LanePath::avx2, on_path<mdx::poissgen::step_fibres, LanePath::avx2>},
    {POISSON, "avx512", LanePath::avx512, on_path<mdx::poissgen::step_fibres, LanePath::avx512>},
    {POISSON, "emulated8", LanePath::scalar, poisson_lanes_emulated},
    {REFRACTORY, "scalar", LanePath::scalar, on_path<mdx::refgen::step_fibres, LanePath::scalar>},
    {REFRACTORY, "avx2", LanePath::avx2, on_path<mdx::refgen::step_fibres, LanePath::avx2>},
    {REFRACTORY, "avx512", LanePath::avx512, on_path<mdx::refgen::step_fibres, LanePath::avx512>},
    {REFRACTORY, "emulated8", LanePath::scalar, refractory_lanes_emulated},
};

INSTANTIATE_TEST_SUITE_P(BothModelsEveryPath, LaneKernelsTest, ::testing::ValuesIn(CASES), case_name);

}  // namespace
