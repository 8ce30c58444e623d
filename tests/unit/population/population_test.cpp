// A K-fibre generator through its slots, against K single generators seeded
// one after another: the same lists, joined fibre by fibre, for every lane
// path and every thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "models/model_table.h"
#include "models/poissgen/state.h"
#include "models/population/population.h"
#include "models/population/population_seam.h"
#include "models/refgen/state.h"
#include "models/spikesum/neurons.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/table_models.h"
#include "tests/unit/population/fibre_set.h"

namespace {

// Holds generators of many fibres to what single generators of consecutive seeds produce, and
// checks the rules for shapes, input checks, properties, begin and failed allocations.
// PopulationHandle wraps the slots, and its step records the shape and checks the rates before it
// runs a frame. The parameterized tests run for each generator that table_kinds finds; those on
// fibre properties and on begin use the refractory generator, whose spont can differ by fibre. The
// last tests make single allocations fail during create and step.
constexpr double SAMPLE_RATE = 20000.0;
constexpr int32_t FRAME_SIZE = 500;

struct Kind {
    const char* name;
    FillSlots population_slots;
    FillSlots single_slots;
    double highest_rate;
};

// Every generator of the table that runs as fibres, its frames drawn up
// to a rate where it gives many spikes: the refractory generator saturates
// near 1300 spikes/s, so its rates stop at 3000.
std::vector<Kind> table_kinds()
{
    std::vector<Kind> kinds;
    for (const ModelEntry& model : table_models(ModelInput::rate_samples)) {
        // A model without a population entry has no fibre slots to fill, and is passed over.
        if (model.population != nullptr) {
            const double highest_rate = std::strcmp(model.name, "refgen") == 0 ? 3000.0 : 30000.0;
            kinds.push_back({model.name, model.population->fill_population_slots, model.fill_slots, highest_rate});
        }
    }
    return kinds;
}

// One generator of many fibres, driven as a command drives it.
class PopulationHandle {
public:
    // create may give null, and the handle keeps it; expect_single_runs asserts on instance()
    // before it uses the population.
    PopulationHandle(FillSlots fill_slots, const std::string& argument)
    {
        clear_descriptor_words(&slots_);
        fill_slots(&slots_);
        instance_ = slots_.create(argument.c_str());
    }
    ~PopulationHandle() { slots_.destroy(instance_); }
    PopulationHandle(const PopulationHandle&) = delete;
    PopulationHandle& operator=(const PopulationHandle&) = delete;

    void* instance() const { return instance_; }
    const ModuleDescriptor& slots() const { return slots_; }

    // The shape must be told before the values are checked: the population keeps it, and the check
    // that follows judges the length by it. A refused shape returns at once, so its rates are
    // never read.
    InputVerdict check(std::vector<double>& rates, int64_t rows, int64_t columns)
    {
        const InputVerdict shape = population_input_shape(instance_, rows, columns);
        if (shape.status != INPUT_OK) {
            return shape;
        }
        return population_input_check(instance_, rates.data(), rows * columns);
    }

    // One frame of `rows` x `columns` rates; the shape must be one it takes.
    std::vector<double> step(std::vector<double>& rates, int64_t rows, int64_t columns)
    {
        // The step slot gets the rates as a bare pointer, without rows, columns or length. It has
        // to rely on the shape that check has just recorded in the instance.
        EXPECT_EQ(check(rates, rows, columns).status, INPUT_OK);
        double* in = rates.data();
        double* out = nullptr;
        const int32_t count = slots_.step(instance_, &in, &out);
        EXPECT_NE(out, nullptr);
        std::vector<double> list(out, out + count);
        std::free(out);
        return list;
    }

    // PROP_SET reads from the vector and the other operations write their answer into it, with no
    // length passed. It must already be as long as the property's count.
    int32_t property(const char* name, std::vector<double>& value, int32_t op)
    {
        return slots_.property(instance_, name, value.data(), op);
    }

private:
    ModuleDescriptor slots_{};
    void* instance_ = nullptr;
};

// The lists come with their own terminators, so they are put together without adding any.
std::vector<double> joined(const std::vector<std::vector<double>>& lists)
{
    std::vector<double> all;
    for (const std::vector<double>& list : lists) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

class PopulationTest : public ::testing::TestWithParam<Kind> {
protected:
    bool is_refgen() const { return std::string(GetParam().name) == "refgen"; }

    // Several frames through a population and through single generators;
    // fibre k of the population is seeded `first_seed` + k.
    void expect_single_runs(const std::string& words, int64_t count, uint64_t first_seed, LanePath path)
    {
        PopulationHandle population(GetParam().population_slots, words);
        ASSERT_NE(population.instance(), nullptr);
        population_use_path(population.instance(), path);
        FibreSet singles(GetParam().single_slots, count, first_seed);
        if (is_refgen()) {
            std::vector<double> spont(count), repetition{2.0};
            for (int64_t k = 0; k < count; ++k) {
                // The values go round through 0, 20, 40, 60 and 80, so neighbouring fibres differ
                // and a value given to the wrong fibre would show in its spikes.
                spont[k] = 20.0 * static_cast<double>(k % 5);
                singles.set(k, "spont", spont[k]);
            }
            ASSERT_EQ(population.property("spont", spont, PROP_SET), PROP_OK);
            ASSERT_EQ(population.property("Repetition", repetition, PROP_SET), PROP_OK);
            singles.set("Repetition", 2.0);
        }
        population.slots().begin(population.instance(), FRAME_SIZE, SAMPLE_RATE);
        singles.begin(FRAME_SIZE, SAMPLE_RATE);
        std::mt19937 engine(static_cast<uint32_t>(count));
        for (int frame = 0; frame < 4; ++frame) {
            const bool shared = frame % 2 == 0;
            // Per-fibre columns with a few rows to spare, which the step skips.
            const int64_t rows = shared ? FRAME_SIZE : FRAME_SIZE + 3;
            const int64_t columns = shared ? 1 : count;
            std::vector<double> rates = random_frame(engine, rows * columns, GetParam().highest_rate);
            // Rates lie column after column, so fibre k's begin at k times `rows`, counting from
            // 0. A step of 0 between fibres hands every single the same shared column.
            const std::vector<double> expected = joined(singles.step_each(rates.data(), shared ? 0 : rows));
            EXPECT_EQ(population.step(rates, rows, columns), expected)
                << words << ", frame " << frame << (shared ? " shared" : " per fibre");
        }
    }
};

TEST_P(PopulationTest, EachFibreRunsAsTheSingleGeneratorOfItsSeed)
{
    // 16 fills whole blocks of 4 or 8 lanes, while 37 leaves fibres over: 1 after nine blocks of
    // 4, and 5 after four blocks of 8. The counts below 4 cannot fill a block of either width.
    for (const int64_t count : {1, 2, 5, 16, 37}) {
        for (const LanePath path : {LanePath::scalar, best_lane_path()}) {
            expect_single_runs("seed=40 fibres=" + std::to_string(count), count, 40, path);
        }
    }
}

TEST_P(PopulationTest, EveryThreadCountGivesTheSameBits)
{
    // 100 fibres do not divide evenly by 3 or 7 threads, so the threads cannot all have equal
    // shares. The words are separated by commas here and by spaces in other tests, and both must
    // be understood.
    for (const char* threads : {"1", "2", "3", "4", "7"}) {
        expect_single_runs(std::string("fibres=100,seed=9,threads=") + threads, 100, 9, best_lane_path());
    }
    expect_single_runs("fibres=37,seed=9,threads=2", 37, 9, best_lane_path());
}

TEST_P(PopulationTest, FibreSeedsRunOnModuloTwoToTheSixtyFour)
{
    // As an unsigned 64-bit number -2 is the largest value less 1, so the four fibres take the
    // seeds 2^64 - 2, 2^64 - 1, 0 and 1.
    expect_single_runs("seed=-2 fibres=4", 4, std::numeric_limits<uint64_t>::max() - 1, best_lane_path());
}

TEST_P(PopulationTest, WithoutASeedEveryFibreDrawsAStreamOfItsOwn)
{
    constexpr int64_t COUNT = 6;
    PopulationHandle population(GetParam().population_slots, "fibres=6");
    population.slots().begin(population.instance(), FRAME_SIZE, SAMPLE_RATE);
    // 2000 spikes/s over 500 samples at 20000 Hz, or 0.025 s, asks for about 50 spikes per fibre
    // before any refractoriness. That is enough for two separate streams not to give equal trains
    // by chance.
    std::vector<double> rates(FRAME_SIZE, 2000.0);
    const std::vector<double> list = population.step(rates, 1, FRAME_SIZE);
    std::vector<std::vector<double>> trains(1);
    for (const double value : list) {
        if (value < 0) {
            trains.emplace_back();
        } else {
            trains.back().push_back(value);
        }
    }
    // The splitting opens a new train after every terminator, so the last one opened is empty and
    // stands for no fibre.
    trains.pop_back();
    ASSERT_EQ(trains.size(), static_cast<std::size_t>(COUNT));
    for (std::size_t i = 0; i < trains.size(); ++i) {
        for (std::size_t j = i + 1; j < trains.size(); ++j) {
            EXPECT_NE(trains[i], trains[j]) << "fibres " << i + 1 << " and " << j + 1;
        }
    }
}

TEST_P(PopulationTest, SharedOrPerFibreRatesByShape)
{
    PopulationHandle population(GetParam().population_slots, "fibres=4");
    population.slots().begin(population.instance(), 10, SAMPLE_RATE);
    struct Case {
        int64_t rows, columns;
        int32_t status;
    };
    // The frame is 10 samples for 4 fibres. A single row or column is a vector shared by all, so
    // 1x40 and 40x1 are long enough and 4x1 is too short. Any other shape needs exactly 4 columns
    // of at least 10 rows. 5x3 fails on both counts and is reported for its shape, which is looked
    // at first.
    const Case cases[] = {
        {10, 4, INPUT_OK},         {12, 4, INPUT_OK},        {1, 40, INPUT_OK},
        {40, 1, INPUT_OK},         {10, 3, INPUT_BAD_SHAPE}, {10, 5, INPUT_BAD_SHAPE},
        {5, 4, INPUT_TOO_SHORT},   {1, 4, INPUT_TOO_SHORT},  {4, 1, INPUT_TOO_SHORT},
        {5, 3, INPUT_BAD_SHAPE},
    };
    for (const Case& c : cases) {
        std::vector<double> rates(c.rows * c.columns, 100.0);
        const InputVerdict verdict = population.check(rates, c.rows, c.columns);
        EXPECT_EQ(verdict.status, c.status) << c.rows << "x" << c.columns;
        if (c.status == INPUT_BAD_SHAPE) {
            EXPECT_EQ(verdict.expected, 4);
            EXPECT_EQ(verdict.found, c.columns);
        }
    }
    PopulationHandle single(GetParam().population_slots, "fibres=1");
    single.slots().begin(single.instance(), 10, SAMPLE_RATE);
    std::vector<double> matrix(10 * 3, 100.0);
    EXPECT_EQ(single.check(matrix, 10, 3).status, INPUT_OK) << "one fibre takes every shape, as a single generator does";
}

TEST_P(PopulationTest, TheCheckNamesTheElementThatIsNotFiniteAndGuardsAllFibres)
{
    PopulationHandle population(GetParam().population_slots, "fibres=4");
    population.slots().begin(population.instance(), 10, SAMPLE_RATE);
    std::vector<double> rates(12 * 4, 100.0);
    // Row 7 of the third column, both counted as the element index needs them: 2 whole columns of
    // 12 and then 7 more make element 31, and the verdict must name that index in the whole
    // matrix.
    rates[2 * 12 + 7] = std::numeric_limits<double>::quiet_NaN();
    const InputVerdict odd = population.check(rates, 12, 4);
    EXPECT_EQ(odd.status, INPUT_NOT_FINITE);
    EXPECT_EQ(odd.found, 2 * 12 + 7);

    // Each fibre alone stays under the guard; the four together do not.
    const double spikes_each = 0.4 * static_cast<double>(MAX_EXPECTED_OUTPUT);
    std::vector<double> strong(10 * 4, spikes_each * SAMPLE_RATE / 10.0);
    if (is_refgen()) {
        // For this generator Repetition times the 10 samples is made equal to spikes_each as well.
        // It is set in the same way for the single fibre below, so the two verdicts differ by the
        // fibre count alone.
        std::vector<double> repetition{spikes_each / 10.0};
        ASSERT_EQ(population.property("Repetition", repetition, PROP_SET), PROP_OK);
    }
    EXPECT_EQ(population.check(strong, 10, 4).status, INPUT_TOO_LARGE);
    PopulationHandle one(GetParam().population_slots, "fibres=1");
    one.slots().begin(one.instance(), 10, SAMPLE_RATE);
    if (is_refgen()) {
        std::vector<double> repetition{spikes_each / 10.0};
        ASSERT_EQ(one.property("Repetition", repetition, PROP_SET), PROP_OK);
    }
    // Only the first 10 of the 40 rates are passed on, because check hands over rows times columns
    // as the length.
    EXPECT_EQ(one.check(strong, 10, 1).status, INPUT_OK);
}

// A command may ask with no data whether a run was started, whatever shape
// the last step had: the check then reads nothing.
TEST_P(PopulationTest, ACheckWithoutDataReadsNothingAfterAnyShape)
{
    PopulationHandle population(GetParam().population_slots, "fibres=4");
    ASSERT_EQ(population_input_shape(population.instance(), 12, 4).status, INPUT_OK);
    // The shape is accepted before any begin, but the missing run is reported ahead of the missing
    // data.
    EXPECT_EQ(population_input_check(population.instance(), nullptr, 0).status, INPUT_NOT_STARTED);
    population.slots().begin(population.instance(), 10, SAMPLE_RATE);
    ASSERT_EQ(population_input_shape(population.instance(), 12, 4).status, INPUT_OK);
    EXPECT_EQ(population_input_check(population.instance(), nullptr, 0).status, INPUT_TOO_SHORT);
    std::vector<double> three_columns(12 * 3, 1.0);
    // The shape of 12x4 told above still stands, since nothing replaced it, so 48 values are due
    // and 36 were handed over. This calls the check directly because PopulationHandle::check would
    // tell a new shape first.
    EXPECT_EQ(population_input_check(population.instance(), three_columns.data(), 12 * 3).status, INPUT_TOO_SHORT)
        << "the fourth column is missing";
}

INSTANTIATE_TEST_SUITE_P(TableGenerators, PopulationTest, ::testing::ValuesIn(table_kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// The properties of the refractory generator's fibres.
class FibrePropertyTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so values set in one are not there in the
    // next.
    PopulationHandle population{mdx::refgen::FIBRES.fill_population_slots, "fibres=3"};
};

TEST_F(FibrePropertyTest, SpontTakesOneValuePerFibreAndMayBeRepeated)
{
    std::vector<double> value{0.0};
    ASSERT_EQ(population.property("spont", value, PROP_COUNT), PROP_OK);
    EXPECT_EQ(value[0], 3.0);
    // An answer of 1 says that one value may stand for all the fibres. Repetition, which already
    // holds a single value, refuses the same question with PROP_BADOP.
    ASSERT_EQ(population.property("spont", value, PROP_REPEATS), PROP_OK);
    EXPECT_EQ(value[0], 1.0);
    std::vector<double> spont{10.0, 20.0, 30.0};
    ASSERT_EQ(population.property("spont", spont, PROP_SET), PROP_OK);
    std::vector<double> found(3, 0.0);
    ASSERT_EQ(population.property("spont", found, PROP_GET), PROP_OK);
    EXPECT_EQ(found, spont);
}

TEST_F(FibrePropertyTest, RepetitionIsOneValueForAllAndCannotBeRepeated)
{
    std::vector<double> value{0.0};
    ASSERT_EQ(population.property("Repetition", value, PROP_COUNT), PROP_OK);
    EXPECT_EQ(value[0], 1.0);
    EXPECT_EQ(population.property("Repetition", value, PROP_REPEATS), PROP_BADOP);
    std::vector<double> three{3.0};
    ASSERT_EQ(population.property("Repetition", three, PROP_SET), PROP_OK);
    // Reading the property back gives one value and could not show that each fibre took it, so the
    // test looks into the state of every instance.
    auto* population_state = static_cast<const Population*>(population.instance());
    for (int64_t k = 0; k < 3; ++k) {
        EXPECT_EQ(static_cast<const mdx::refgen::RefGenState*>(population_state->instances[k])->Repetition, 3) << "fibre " << k;
    }
}

TEST_F(FibrePropertyTest, ARefusedValueLeavesEveryFibreAsItWas)
{
    std::vector<double> spont{10.0, 20.0, 30.0};
    ASSERT_EQ(population.property("spont", spont, PROP_SET), PROP_OK);
    // The NaN comes last on purpose: a set that wrote values while checking them would have
    // changed the first two fibres before refusing the third.
    std::vector<double> with_nan{1.0, 2.0, std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(population.property("spont", with_nan, PROP_SET), PROP_REFUSED);
    std::vector<double> found(3, 0.0);
    population.property("spont", found, PROP_GET);
    EXPECT_EQ(found, spont);
    std::vector<double> value{5.0};
    // Names are matched with their case, so a capital letter makes the property unknown.
    EXPECT_EQ(population.property("Spont", value, PROP_SET), PROP_UNKNOWN);
    EXPECT_EQ(population.property("spont", value, 5), PROP_BADOP);
    // Neither refused call may write to the caller's buffer.
    EXPECT_EQ(value[0], 5.0);
}

// A fibre whose begin cannot start a run (a negative spont so close to 0
// that its spike age is -Inf) stops the whole population, named; the first
// fibre of a lane block among them, whose frame its block reads, included.
TEST(PopulationBegin, StartsOnlyWhenEveryFibreCanAndNamesTheFirstThatCannot)
{
    struct BeginCase {
        int64_t fibres;
        std::vector<int64_t> unstartable;  // from 1
        int64_t named;                     // 0: the population starts
    };
    // With blocks of 8 lanes, fibres 1, 9 and 17 each open a block, and with blocks of 4 they do
    // too. Fibre 37 is the last one, left over after the whole blocks of either width. Where 9 and
    // 17 both fail, the lower number must be named.
    const BeginCase cases[] = {
        {2, {}, 0},
        {2, {2}, 2},
        {2, {1}, 1},
        {20, {17}, 17},
        {20, {9, 17}, 9},
        {37, {37}, 37},
    };
    for (const BeginCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fibres << " fibres, named " << c.named);
        PopulationHandle population{mdx::refgen::FIBRES.fill_population_slots, "seed=7 fibres=" + std::to_string(c.fibres)};
        std::vector<double> spont(static_cast<std::size_t>(c.fibres), 1000.0);
        for (int64_t fibre : c.unstartable) {
            spont[static_cast<std::size_t>(fibre - 1)] = -1e-305;
        }
        ASSERT_EQ(population.property("spont", spont, PROP_SET), PROP_OK);
        const int32_t begun = population.slots().begin(population.instance(), 100, 1e5);
        // Asked without data, the check cannot answer INPUT_OK for a started run, because the
        // frame is missing. So the test only looks at whether the status is INPUT_NOT_STARTED.
        const InputVerdict run = population_input_check(population.instance(), nullptr, 0);
        if (c.named == 0) {
            // begin returns the frame size when the run starts and 0 when it does not.
            EXPECT_EQ(begun, 100);
            EXPECT_NE(run.status, INPUT_NOT_STARTED);
        } else {
            EXPECT_EQ(begun, 0);
            EXPECT_EQ(run.status, INPUT_NOT_STARTED);
            // In this verdict `found` is the number of the fibre, counted from 1.
            EXPECT_EQ(run.found, c.named);
        }
        // The same population is used again, so a failed begin must leave it in a state from which
        // a later begin succeeds.
        std::fill(spont.begin(), spont.end(), 1000.0);
        ASSERT_EQ(population.property("spont", spont, PROP_SET), PROP_OK);
        population.slots().begin(population.instance(), 100, 1e5);
        EXPECT_NE(population_input_check(population.instance(), nullptr, 0).status, INPUT_NOT_STARTED)
            << "a begin with usable values starts it again";
    }
}

// What a lane block reads of its first fibre for all of them must be every
// fibre's own: a fibre with other trains per step than fibre 1's stops the
// population.
TEST(PopulationBegin, EveryFibreMustShareTheFrameOfItsLaneBlock)
{
    PopulationHandle population{mdx::refgen::FIBRES.fill_population_slots, "seed=7 fibres=8"};
    auto& record = *static_cast<Population*>(population.instance());
    double two = 2.0;
    // The population's own Repetition would reach every fibre alike. Going through the instance's
    // slots gives the value to the sixth fibre alone, index 5, and the verdict below names it as
    // 6.
    ASSERT_EQ(record.instance_slots.property(record.instances[5], "Repetition", &two, PROP_SET), PROP_OK);
    EXPECT_EQ(population.slots().begin(population.instance(), 100, 1e5), 0);
    const InputVerdict run = population_input_check(population.instance(), nullptr, 0);
    EXPECT_EQ(run.status, INPUT_NOT_STARTED);
    EXPECT_EQ(run.found, 6);
}

}  // namespace

namespace {

// Counts the values equal to END_OF_TRAIN. As each fibre closes its train with one, the result is
// the number of fibres in a whole list.
int32_t terminators(const double* list, int32_t count)
{
    return static_cast<int32_t>(std::count(list, list + count, END_OF_TRAIN));
}

// Every allocation of a population's create fails in turn: create gives
// null, and leaves nothing allocated.
TEST(PopulationAllocation, EveryFailedAllocationOfCreateGivesNull)
{
    const struct {
        FillSlots fill_population_slots;
        const char* argument;
        int at_least;
    } cases[] = {
        {mdx::poissgen::FIBRES.fill_population_slots, "seed=1 fibres=5", 5},
        {mdx::spikesum::NEURONS.fill_population_slots, "neurons=20 threads=2", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        // One descriptor serves all the creates of a case; each of them makes an instance of its
        // own.
        ModuleDescriptor slots{};
        c.fill_population_slots(&slots);
        int allocations = 0;
        {
            // A first run in which nothing is made to fail counts the allocations, and the loop
            // below then fails them one at a time by index.
            AllocationFailure counting;
            slots.destroy(slots.create(c.argument));
            allocations = counting.allocations();
        }
        // Without a lower bound, a count of 0 would skip the loop and pass the test with nothing
        // tried. Both cases must allocate more often than they have fibres or neurons.
        ASSERT_GT(allocations, c.at_least);
        for (int failing = 0; failing < allocations; ++failing) {
            // The allocations after the chosen one succeed again, so create must notice that very
            // failure and cannot count on a later one to stop it.
            AllocationFailure failure(failing, AllocationFailure::THAT_ONE_ALONE);
            EXPECT_EQ(slots.create(c.argument), nullptr) << "allocation " << failing;
        }
    }
}

// Every allocation of a step whose lists grow fails in turn: the step gives
// a whole list or no block at all, and the next step runs as usual.
TEST(PopulationAllocation, AStepWithoutMemoryGivesAWholeListOrNone)
{
    PopulationHandle population(mdx::poissgen::FIBRES.fill_population_slots, "seed=1 fibres=5");
    population.slots().begin(population.instance(), 200, SAMPLE_RATE);
    // 200 such samples ask for about 50000 spikes per fibre, or 250000 for the five together.
    std::vector<double> strong(200, 5e6);  // about 250 spikes a sample: the lists grow
    // An index beyond the allocations a step makes fails nothing, and the step must then simply
    // give its whole list.
    for (int failing = 0; failing < 40; ++failing) {
        double* in = strong.data();
        double* out = nullptr;
        int32_t count = 0;
        {
            AllocationFailure failure(failing, AllocationFailure::THAT_ONE_ALONE);
            count = population.slots().step(population.instance(), &in, &out);
        }
        if (out != nullptr) {
            EXPECT_EQ(terminators(out, count), 5) << "allocation " << failing;
        } else {
            EXPECT_EQ(count, 0) << "allocation " << failing;
        }
        // free accepts null, so the pass without a block needs no case of its own.
        std::free(out);
        // An ordinary step on the same run must bring all five trains again, whatever the failed
        // one had left half done.
        const std::vector<double> next = population.step(strong, 200, 1);
        EXPECT_EQ(terminators(next.data(), static_cast<int32_t>(next.size())), 5) << "after allocation " << failing;
    }
}

}  // namespace
