/*
 * Drives the property call of the refgen generator for spont and Repetition, and checks the status
 * it returns, what it writes to the caller's double and what the state holds afterwards. Tests
 * pass values through call(), which hands the double over by address, and then read the stored
 * result directly through state(). No test here begins a run, so the properties are seen on a
 * generator that has only been created.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "models/model_table.h"
#include "models/refgen/state.h"
#include "module/module_descriptor.h"
#include "tests/unit/generators/generator_harness.h"

namespace {

// Put into a double before a call: if it is still there afterwards, nothing was written, and if it
// is gone, the result came from the call.
constexpr double NOT_WRITTEN = -12345.0;
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

class RefGenPropertyTest : public ::testing::Test {
protected:
    int32_t call(const char* name, double& value, int32_t op) { return generator.property(name, &value, op); }
    mdx::refgen::RefGenState& state() { return generator.state<mdx::refgen::RefGenState>(); }

    // GoogleTest builds a new fixture for each test, so each starts from the defaults, spont 50
    // and Repetition 1, whatever another test has set.
    Generator generator{mdx::refgen::fill_slots};
};

TEST_F(RefGenPropertyTest, DefaultsAfterCreate)
{
    EXPECT_EQ(state().frame_size, 0);
    EXPECT_EQ(state().spont, 50.0);
    EXPECT_EQ(state().Repetition, 1);
    EXPECT_EQ(state().dead_time, 0.00075);
    EXPECT_EQ(state().fast_amplitude, 0.5);
    EXPECT_EQ(state().slow_amplitude, 0.5);
    EXPECT_EQ(state().fast_time_constant, 0.001);
    EXPECT_EQ(state().slow_time_constant, 0.0125);
}

TEST_F(RefGenPropertyTest, ServesEveryOperationOfBothNames)
{
    struct Case {
        const char* name;
        int32_t op;
        double value_in;
        double value_out;
    };
    // The rows run in order on one generator, so each PROP_GET finds 80 or 4 only because the
    // PROP_SET row came before it.
    const Case cases[] = {
        {"spont", PROP_SET, 80.0, 80.0},         {"spont", PROP_GET, NOT_WRITTEN, 80.0},
        {"spont", PROP_COUNT, NOT_WRITTEN, 1.0}, {"spont", PROP_ZERO, NOT_WRITTEN, 0.0},
        {"Repetition", PROP_SET, 4.0, 4.0},      {"Repetition", PROP_GET, NOT_WRITTEN, 4.0},
        {"Repetition", PROP_COUNT, NOT_WRITTEN, 1.0}, {"Repetition", PROP_ZERO, NOT_WRITTEN, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " op " + std::to_string(c.op));
        double value = c.value_in;
        EXPECT_EQ(call(c.name, value, c.op), PROP_OK);
        EXPECT_EQ(value, c.value_out);
    }
    // PROP_ZERO answered 0 in the caller's double but left the stored values alone, so 80 and 4
    // are still here.
    EXPECT_EQ(state().spont, 80.0);
    EXPECT_EQ(state().Repetition, 4);
}

TEST_F(RefGenPropertyTest, RefusalsReadAndWriteNothing)
{
    struct Case {
        const char* name;
        int32_t op;
        int32_t status;
    };
    // The name is judged before the operation: "Spont" with the invalid operation 5 gives
    // PROP_UNKNOWN, not PROP_BADOP. Names must match exactly, including case and trailing spaces,
    // and dead_time is a field of the state but no property.
    const Case cases[] = {
        {"spont", 5, PROP_BADOP},        {"spont", 0, PROP_BADOP},       {"Repetition", -1, PROP_BADOP},
        {"Spont", PROP_SET, PROP_UNKNOWN}, {"Spont", 5, PROP_UNKNOWN},   {"repetition", PROP_GET, PROP_UNKNOWN},
        {"spont ", PROP_SET, PROP_UNKNOWN}, {"", PROP_SET, PROP_UNKNOWN}, {"dead_time", PROP_SET, PROP_UNKNOWN},
        {nullptr, PROP_SET, PROP_UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name == nullptr ? "(null)" : c.name) + " op " + std::to_string(c.op));
        double value = NOT_WRITTEN;
        EXPECT_EQ(call(c.name, value, c.op), c.status);
        EXPECT_EQ(value, NOT_WRITTEN);
    }
    EXPECT_EQ(state().spont, 50.0);
    EXPECT_EQ(state().Repetition, 1);
}

TEST_F(RefGenPropertyTest, DescriptionsSayWhatEachPropertyAcceptsAndNameThemAll)
{
    const std::pair<const char*, const char*> expected[] = {
        {"spont", "a finite number of spikes per second"},
        {"Repetition", "a number of trains that rounds to a whole number from -2147483648 to 2147483647"},
    };
    for (const auto& [name, text] : expected) {
        PropertyText described{};
        // PROP_DESCRIBE fills a PropertyText where other operations use a double, so its address
        // travels as a double pointer. The cast goes through void* because static_cast does not
        // convert between unrelated pointer types.
        EXPECT_EQ(generator.property(name, static_cast<double*>(static_cast<void*>(&described)), PROP_DESCRIBE),
                  PROP_OK)
            << name;
        EXPECT_STREQ(described.text, text) << name;
    }
    // PROP_NAMES disregards the name, so a caller can ask for the list without knowing a valid
    // one.
    for (const char* name : {"Spont", "", "spont"}) {
        PropertyText names{};
        EXPECT_EQ(generator.property(name, static_cast<double*>(static_cast<void*>(&names)), PROP_NAMES), PROP_OK)
            << name;
        EXPECT_STREQ(names.text, "spont\nRepetition") << name;
    }
    EXPECT_EQ(state().spont, 50.0);
    EXPECT_EQ(state().Repetition, 1);
}

TEST_F(RefGenPropertyTest, RepetitionRoundsHalfUp)
{
    struct Case {
        double value;
        int32_t stored;
    };
    // Stored as the floor of value + 0.5: -0.5 becomes 0, where rounding half away from zero would
    // give -1, and -2147483648.5 still lands on the smallest 32-bit integer.
    const Case cases[] = {
        {2.5, 3}, {2.49, 2}, {-0.5, 0}, {-0.51, -1}, {0.0, 0},
        {2147483646.5, 2147483647}, {-2147483648.5, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        double value = c.value;
        EXPECT_EQ(call("Repetition", value, PROP_SET), PROP_OK);
        EXPECT_EQ(state().Repetition, c.stored);
    }
}

TEST_F(RefGenPropertyTest, RefusesValuesItCannotHold)
{
    // A Repetition that does not round into 32 bits, and a spont that is not
    // finite, which would make the spike age at begin, and so spike times, NaN.
    struct Case {
        const char* name;
        double value;
    };
    // The first two rows lie just outside the range: 2147483647.5 rounds up to 2147483648, and
    // -2147483648.6 rounds down to -2147483649.
    const Case cases[] = {
        {"Repetition", 2147483647.5}, {"Repetition", -2147483648.6}, {"Repetition", 1e300},
        {"Repetition", INF},          {"Repetition", -INF},          {"Repetition", NAN_VALUE},
        {"spont", NAN_VALUE},         {"spont", INF},                {"spont", -INF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        double value = c.value;
        EXPECT_EQ(call(c.name, value, PROP_SET), PROP_REFUSED);
        EXPECT_EQ(state().Repetition, 1);
        EXPECT_EQ(state().spont, 50.0);
    }
}

TEST_F(RefGenPropertyTest, AnyOtherSpontIsTakenAsItComes)
{
    // Setting checks only that spont is finite. Whether a run can start with it also depends on
    // the sample rate and the first draw, so that is decided at begin.
    for (const double spont : {0.0, -20.0, 1e-300, -1e-300, DBL_MAX, -DBL_MAX}) {
        double value = spont;
        EXPECT_EQ(call("spont", value, PROP_SET), PROP_OK);
        EXPECT_EQ(state().spont, spont);
    }
}

}  // namespace
