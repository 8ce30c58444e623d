// The property routine: names, operation codes, defaults, conversions and
// the values it refuses.
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "module/module_descriptor.h"
#include "shot_noise_neuron.h"

namespace {
// A value that no property has by default, so a buffer element that still holds it was not
// written.
constexpr double SENTINEL = 12345.0;
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// HelpInfo is left out because it answers every code with an address instead of a number.
const char* const NUMERIC_PROPERTIES[] = {"NumChannels", "SynapseStrength", "Threshold", "dead_time"};

class PropertyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(neuron.created()); }

    // An answer of one double leaves seven sentinels behind it, enough to show a write that runs
    // on.
    std::vector<double> sentinels() const { return std::vector<double>(8, SENTINEL); }

    ShotNoiseNeuron neuron;
};

TEST_F(PropertyTest, DefaultsAreOneChannelOf20nSWith100usAndThreshold30nSAndDeadTime700us)
{
    EXPECT_EQ(neuron.get("NumChannels"), std::vector<double>{1.0});
    // The defaults are compared exactly, without a tolerance, so they must be stored as the same
    // doubles that these literals give.
    EXPECT_EQ(neuron.get("SynapseStrength"), (std::vector<double>{2e-08, 0.0001}));
    EXPECT_EQ(neuron.get("Threshold"), std::vector<double>{3e-08});
    EXPECT_EQ(neuron.get("dead_time"), std::vector<double>{0.0007});
}

TEST_F(PropertyTest, NamesMatchOnlyExactlyWithCase)
{
    const char* const near_misses[] = {"numchannels", "NUMCHANNELS", "NumChannel", "NumChannels ", " Threshold",
                                       "threshold",   "Dead_time",   "deadtime",   "helpinfo",     "HelpInfoX",
                                       "synapsestrength", ""};
    for (const char* name : near_misses) {
        // The codes 0 and 5 are bad for a known name, yet an unknown name gives PROP_UNKNOWN for
        // them too: the name is judged before the code.
        for (int32_t op : {0, PROP_SET, PROP_GET, PROP_COUNT, PROP_ZERO, 5}) {
            std::vector<double> buffer = sentinels();
            EXPECT_EQ(neuron.property(name, buffer.data(), op), PROP_UNKNOWN) << '"' << name << "\" op " << op;
            EXPECT_EQ(buffer, sentinels()) << '"' << name << "\" op " << op;
        }
    }
    // A near miss taken as a match by PROP_SET would have stored the sentinel, so unchanged
    // properties show that nothing was set.
    EXPECT_EQ(neuron.get("NumChannels"), std::vector<double>{1.0});
    EXPECT_EQ(neuron.get("Threshold"), std::vector<double>{3e-08});
}

// PROP_DESCRIBE and PROP_NAMES are not among the codes tried here, since the numeric properties do
// answer those two.
TEST_F(PropertyTest, CodesOutsideOneToFourAreBadOpsThatTouchNothing)
{
    for (const char* name : NUMERIC_PROPERTIES) {
        for (int32_t op : {0, 5, -1, 7, std::numeric_limits<int32_t>::min()}) {
            std::vector<double> buffer = sentinels();
            EXPECT_EQ(neuron.property(name, buffer.data(), op), PROP_BADOP) << name << " op " << op;
            EXPECT_EQ(buffer, sentinels()) << name << " op " << op;
        }
    }
}

TEST_F(PropertyTest, CountIsOneForScalarsAndTwiceTheChannelsForSynapseStrength)
{
    // Three channels make the expected count 6, which a fixed answer of 2 for the default table
    // could not meet.
    ASSERT_EQ(neuron.set("NumChannels", {3.0}), PROP_OK);
    const std::pair<const char*, double> counts[] = {
        {"NumChannels", 1.0}, {"SynapseStrength", 6.0}, {"Threshold", 1.0}, {"dead_time", 1.0}};
    for (const auto& [name, expected] : counts) {
        std::vector<double> buffer = sentinels();
        EXPECT_EQ(neuron.property(name, buffer.data(), PROP_COUNT), PROP_OK) << name;
        EXPECT_EQ(buffer[0], expected) << name;
        EXPECT_EQ(buffer[1], SENTINEL) << name;
    }
}

// SynapseStrength gets a single zero as well, although PROP_GET writes two values per channel; a
// caller must not expect PROP_ZERO to fill the whole array.
TEST_F(PropertyTest, ZeroWritesOneZeroForEveryNumericProperty)
{
    for (const char* name : NUMERIC_PROPERTIES) {
        std::vector<double> buffer = sentinels();
        EXPECT_EQ(neuron.property(name, buffer.data(), PROP_ZERO), PROP_OK) << name;
        EXPECT_EQ(buffer[0], 0.0) << name;
        EXPECT_EQ(buffer[1], SENTINEL) << name;
    }
}

TEST_F(PropertyTest, HelpInfoHandsOutTheAddressOfItsLinesForEveryCode)
{
    const std::vector<std::string> expected_lines = {
        "Properties:\n",
        "  dead_time       -> dead time of the shotnoise model (0.7e-3 second)\n",
        "  NumChannels     -> Number of input spike channels (1)\n",
        "  SynapseStrength -> magnitude(Siment) and time constant(second) of each channel (2*NumChannels array, "
        "[20e-9; 100e-6\n",
        "  Threshold       -> Threshold(Siment) of the model [30e-9]\n",
        "                     Note: you can set Threshold equals 1, and change the corresponding magnitude\n",
        "",
    };
    for (int32_t op : {-1, 0, PROP_SET, PROP_GET, PROP_COUNT, PROP_ZERO, 5, 7, PROP_DESCRIBE, PROP_NAMES}) {
        // The routine stores the address of its list in the caller's pointer, so what is passed is
        // the address of that pointer and not a buffer of doubles.
        const char* const* lines = nullptr;
        ASSERT_EQ(neuron.property("HelpInfo", &lines, op), PROP_OK) << "op " << op;
        ASSERT_NE(lines, nullptr) << "op " << op;
        std::vector<std::string> found;
        // A null pointer ends the list. The empty string before it is a line of its own, so a loop
        // that stopped at an empty line would miss one of the expected entries.
        for (; *lines != nullptr; ++lines) {
            found.emplace_back(*lines);
        }
        EXPECT_EQ(found, expected_lines) << "op " << op;
    }
    // PROP_SET was among the codes, and for HelpInfo it must change no property.
    EXPECT_EQ(neuron.get("NumChannels"), std::vector<double>{1.0});
}

TEST_F(PropertyTest, HelpInfoWritesOnlyThePointerSizedBytesAtTheStartOfTheBuffer)
{
    unsigned char buffer[4 * sizeof(void*)];
    // The fill makes any write past the pointer visible: with 8-byte pointers, bytes 0 to 7 take
    // the address and bytes 8 to 31 must still be 0xA5.
    std::memset(buffer, 0xA5, sizeof buffer);

    ASSERT_EQ(neuron.property("HelpInfo", buffer, PROP_GET), PROP_OK);

    const char* const* lines = nullptr;
    // A byte array need not be aligned for a pointer, so the address is copied out instead of
    // being read through a cast.
    std::memcpy(&lines, buffer, sizeof lines);
    ASSERT_NE(lines, nullptr);
    EXPECT_STREQ(lines[0], "Properties:\n");
    for (std::size_t byte = sizeof(void*); byte < sizeof buffer; ++byte) {
        EXPECT_EQ(buffer[byte], 0xA5) << "byte " << byte;
    }
}

TEST_F(PropertyTest, ValuesComeBackAsTheyWereSet)
{
    // The channel count has to be set first, because setting it replaces the table and would wipe
    // strengths given earlier.
    ASSERT_EQ(neuron.set("NumChannels", {3.0}), PROP_OK);
    // Zero and negative magnitudes are accepted, as are a negative threshold and dead time below;
    // of the strengths only the time constants are restricted.
    const std::vector<double> strengths = {1e-9, 2e-4, 0.0, 5e-3, -3e-9, 1e-6};
    ASSERT_EQ(neuron.set("SynapseStrength", strengths), PROP_OK);
    ASSERT_EQ(neuron.set("Threshold", {-2.5}), PROP_OK);
    ASSERT_EQ(neuron.set("dead_time", {-1.0}), PROP_OK);

    EXPECT_EQ(neuron.get("SynapseStrength"), strengths);
    EXPECT_EQ(neuron.get("Threshold"), std::vector<double>{-2.5});
    EXPECT_EQ(neuron.get("dead_time"), std::vector<double>{-1.0});
}

// The description codes: what each settable property accepts, and every
// name for any name asked; HelpInfo hands out its address for them too.
TEST_F(PropertyTest, DescriptionsSayWhatEachPropertyAcceptsAndNameThemAll)
{
    const std::pair<const char*, const char*> expected[] = {
        {"NumChannels", "a whole number from 1 to 2147483647"},
        {"SynapseStrength",
         "2 x NumChannels values, per channel a magnitude, then a time constant above 0 (Inf: no decay)"},
        {"Threshold", "a conductance in siemens"},
        {"dead_time", "a time in seconds"},
    };
    for (const auto& [name, text] : expected) {
        // The text starts empty, so an answer that was never written cannot pass for one left by
        // the property before it.
        PropertyText described{};
        EXPECT_EQ(neuron.property(name, &described, PROP_DESCRIBE), PROP_OK) << name;
        EXPECT_STREQ(described.text, text) << name;
    }
    // PROP_NAMES answers even for a name that does not exist, so a caller can list the valid names
    // after a misspelt one. PROP_DESCRIBE gives PROP_UNKNOWN in that case and leaves the text
    // empty.
    for (const char* name : {"Bogus", "", "Threshold"}) {
        PropertyText names{};
        EXPECT_EQ(neuron.property(name, &names, PROP_NAMES), PROP_OK) << name;
        EXPECT_STREQ(names.text, "NumChannels\nSynapseStrength\nThreshold\ndead_time\nHelpInfo") << name;
    }
    PropertyText unknown{};
    EXPECT_EQ(neuron.property("Bogus", &unknown, PROP_DESCRIBE), PROP_UNKNOWN);
    EXPECT_STREQ(unknown.text, "");
    EXPECT_EQ(neuron.get("NumChannels"), std::vector<double>{1.0});
}

struct ChannelCountCase {
    double value;
    double channels;
};

void PrintTo(const ChannelCountCase& c, std::ostream* os)
{
    *os << c.value << " -> " << c.channels;
}

// The parameter interface is added to the existing fixture, so these cases share its SetUp and
// neuron with the plain tests.
class ChannelCountTest : public PropertyTest, public ::testing::WithParamInterface<ChannelCountCase> {};

// The tenth lets a value just under a whole number count as that number: 2.95 + 0.1 = 3.05 gives
// 3, while 2.89 + 0.1 = 2.99 gives 2. The smallest accepted case, 0.9, reaches 1.
TEST_P(ChannelCountTest, TakesTheFloorOfValuePlusATenthAndStartsFromZeros)
{
    // Strengths other than zero are stored first, so the zeros read back prove a fresh table. This
    // holds even for the case 1.0, where the count stays at 1.
    ASSERT_EQ(neuron.set("SynapseStrength", {5e-9, 3e-4}), PROP_OK);

    ASSERT_EQ(neuron.set("NumChannels", {GetParam().value}), PROP_OK);

    EXPECT_EQ(neuron.get("NumChannels"), std::vector<double>{GetParam().channels});
    EXPECT_EQ(neuron.get("SynapseStrength"), std::vector<double>(2 * static_cast<std::size_t>(GetParam().channels)));
}

INSTANTIATE_TEST_SUITE_P(Values, ChannelCountTest,
                         ::testing::Values(ChannelCountCase{2.95, 3}, ChannelCountCase{2.89, 2},
                                           ChannelCountCase{1.0, 1}, ChannelCountCase{0.9, 1},
                                           ChannelCountCase{7.5, 7}));

TEST_F(PropertyTest, ChannelCountsBelowOneBeyondInt32OrNaNAreRefusedWithNothingChanged)
{
    ASSERT_EQ(neuron.set("NumChannels", {2.0}), PROP_OK);
    const std::vector<double> strengths = {1e-9, 2e-4, 3e-9, 4e-4};
    ASSERT_EQ(neuron.set("SynapseStrength", strengths), PROP_OK);

    // 0.89 + 0.1 = 0.99 has the floor 0, and 2147483648 is one more than INT32_MAX. Converting NaN
    // or an out-of-range double to an integer is undefined in C++, so such values have to be
    // refused before any conversion.
    for (double value : {0.89, 0.0, -1.0, -Inf, NaN, 2147483648.0, 1e300, Inf}) {
        EXPECT_EQ(neuron.set("NumChannels", {value}), PROP_REFUSED) << value;
        EXPECT_EQ(neuron.get("NumChannels"), std::vector<double>{2.0}) << value;
        EXPECT_EQ(neuron.get("SynapseStrength"), strengths) << value;
    }
}

TEST_F(PropertyTest, StrengthsWithAnyTimeConstantNotPositiveAreRefusedWhole)
{
    ASSERT_EQ(neuron.set("NumChannels", {2.0}), PROP_OK);
    const std::vector<double> strengths = {1e-9, 2e-4, 3e-9, 4e-4};
    ASSERT_EQ(neuron.set("SynapseStrength", strengths), PROP_OK);

    // With the bad value in channel 1, channel 0 is valid on its own. A routine that stored each
    // pair as it checked it would leave 7e-9 and 1e-3 behind, so all pairs must be checked before
    // the first is stored.
    for (std::size_t bad_channel : {0u, 1u}) {
        // NaN makes every ordered comparison false, so a test for "not above 0" catches it where a
        // test for "0 or less" would not.
        for (double time_constant : {0.0, -0.0, -1e-4, NaN, -Inf}) {
            std::vector<double> values = {7e-9, 1e-3, 8e-9, 2e-3};
            // Each channel takes two places, the magnitude and then the time constant, so channel
            // 1 has its time constant at index 3.
            values[2 * bad_channel + 1] = time_constant;
            EXPECT_EQ(neuron.set("SynapseStrength", values), PROP_REFUSED)
                << "channel " << bad_channel << " time constant " << time_constant;
            EXPECT_EQ(neuron.get("SynapseStrength"), strengths)
                << "channel " << bad_channel << " time constant " << time_constant;
        }
    }
}

TEST_F(PropertyTest, AnInfiniteTimeConstantIsTakenAsNoDecay)
{
    ASSERT_EQ(neuron.set("NumChannels", {2.0}), PROP_OK);
    const std::vector<double> strengths = {1e-9, Inf, 3e-9, 4e-4};

    EXPECT_EQ(neuron.set("SynapseStrength", strengths), PROP_OK);
    EXPECT_EQ(neuron.get("SynapseStrength"), strengths);
}

TEST_F(PropertyTest, AChannelTableThatCannotBeMadeLeavesTheOldOneInPlace)
{
    const std::vector<double> strengths = {5e-9, 3e-4};
    ASSERT_EQ(neuron.set("SynapseStrength", strengths), PROP_OK);
    {
        // The first allocation of the call fails, and the answer is PROP_NO_MEMORY, distinct from
        // PROP_REFUSED for a bad value. The old table may be given up only once the new one
        // exists.
        AllocationFailure failing(0);
        EXPECT_EQ(neuron.set("NumChannels", {4.0}), PROP_NO_MEMORY);
    }

    EXPECT_EQ(neuron.get("NumChannels"), std::vector<double>{1.0});
    EXPECT_EQ(neuron.get("SynapseStrength"), strengths);
    // The threshold is set to the magnitude of the kept channel, so one spike just reaches it and
    // fires. The step below therefore shows that the old table still works in a run, not only that
    // it can be read back.
    ASSERT_EQ(neuron.set("Threshold", {5e-9}), PROP_OK);
    neuron.begin(100, 10000.0);
    EXPECT_EQ(neuron.step({0.001, -1.0}).values, (std::vector<double>{0.001, -1.0}));
}
}  // namespace
