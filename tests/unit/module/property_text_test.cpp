// The texts of the description codes: a model's text never runs past the
// caller's buffer, and a caller takes nothing from a module that does not
// serve the code or writes what no one should print.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "module/module_descriptor.h"
#include "module/property_text.h"

namespace {

TEST(PropertyTextTest, ATextIsCutToTheBufferWithItsNul)
{
    PropertyText text;
    std::memset(text.text, 'x', PROP_TEXT_SIZE);
    // Three times the buffer, so that both the plain write and the append have to cut it.
    const std::string long_text(3 * PROP_TEXT_SIZE, 'a');

    EXPECT_EQ(write_property_text(&text, long_text.c_str()), PROP_OK);
    EXPECT_EQ(std::string(text.text), long_text.substr(0, PROP_TEXT_SIZE - 1));

    write_property_text(&text, "first");
    append_property_text(&text, long_text.c_str());
    // "first" takes five bytes and the NUL one, which leaves PROP_TEXT_SIZE - 6 for the appended
    // part.
    EXPECT_EQ(std::string(text.text), "first" + long_text.substr(0, PROP_TEXT_SIZE - 6));
}

struct NameTable {
    const char* name;
};

TEST(PropertyTextTest, NamesComeOneALine)
{
    const NameTable table[] = {{"spont"}, {"Repetition"}, {"dead_time"}};
    PropertyText text;

    EXPECT_EQ(write_property_names(&text, table), PROP_OK);
    // Line ends stand between the names only; none follows the last.
    EXPECT_STREQ(text.text, "spont\nRepetition\ndead_time");
}

// What a module's property slot does with a description code.
enum Answer {
    NOT_SERVED,
    SERVED_WITHOUT_WRITING,
    WRITES_A_DOUBLE,
    WRITES_NO_NUL,
    WRITES_A_LINE_END,
    WRITES_TEXT,
    EVERY_CODE_ALIKE,
};
// A property slot is a plain function with no room for test state, so the test sets this global
// before it asks.
Answer answer = NOT_SERVED;

int32_t answering_property(void*, const char*, void* value, int32_t op)
{
    // Comes before the check of the code, so that even codes no module knows get PROP_OK. The
    // bytes form a printable, terminated text: its content alone gives no ground to refuse it.
    if (answer == EVERY_CODE_ALIKE) {
        // An address whose bytes all happen to be printable.
        std::memcpy(value, "ab~ #~\0", 8);
        return PROP_OK;
    }
    if (op != PROP_DESCRIBE && op != PROP_NAMES) {
        return PROP_BADOP;
    }
    switch (answer) {
    case NOT_SERVED:
        return PROP_BADOP;
    case SERVED_WITHOUT_WRITING:
        return PROP_OK;
    // On a little-endian processor the bytes of 1.5 begin with zeros, so as text the number reads
    // as empty.
    case WRITES_A_DOUBLE:
        *static_cast<double*>(value) = 1.5;
        return PROP_OK;
    // Fills the buffer to its last byte. The caller is expected to end the text itself, keeping
    // PROP_TEXT_SIZE - 1 letters.
    case WRITES_NO_NUL:
        std::memset(value, 'b', PROP_TEXT_SIZE);
        return PROP_OK;
    // The same text is refused as a description, which is one line, and taken as a list of names,
    // where line ends separate the entries.
    case WRITES_A_LINE_END:
        return write_property_text(value, "one\ntwo");
    case WRITES_TEXT:
        return write_property_text(value, "a number");
    case EVERY_CODE_ALIKE:
        break;
    }
    return PROP_BADOP;
}

TEST(PropertyTextTest, ACallerTakesOnlyServedPrintableText)
{
    struct Case {
        Answer answer;
        int32_t op;
        bool taken;
        std::string text;
    };
    const Case cases[] = {
        {NOT_SERVED, PROP_DESCRIBE, false, ""},
        {SERVED_WITHOUT_WRITING, PROP_DESCRIBE, false, ""},
        {WRITES_A_DOUBLE, PROP_DESCRIBE, false, ""},
        {WRITES_NO_NUL, PROP_DESCRIBE, true, std::string(PROP_TEXT_SIZE - 1, 'b')},
        {WRITES_A_LINE_END, PROP_DESCRIBE, false, ""},
        {WRITES_A_LINE_END, PROP_NAMES, true, "one\ntwo"},
        {WRITES_TEXT, PROP_DESCRIBE, true, "a number"},
        {EVERY_CODE_ALIKE, PROP_DESCRIBE, false, ""},
        {EVERY_CODE_ALIKE, PROP_NAMES, false, ""},
    };
    ModuleDescriptor module{};
    module.property = answering_property;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "answer " << c.answer << ", op " << c.op);
        answer = c.answer;
        PropertyText text;
        // Old contents that must not survive: after a refusal the text is expected to be empty,
        // not a row of z.
        std::memset(text.text, 'z', PROP_TEXT_SIZE);

        EXPECT_EQ(ask_property_text(module, "Gain", c.op, text), c.taken);
        EXPECT_EQ(std::string(text.text), c.text);
    }
}

TEST(PropertyTextTest, TheClosestNameIsASlipOfTheKeyboardAway)
{
    PropertyText names;
    write_property_text(&names, "NumChannels\nSynapseStrength\nThreshold\ndead_time\nHelpInfo");
    struct Case {
        const char* name;
        const char* closest;  // null: none is close enough
    };
    // Case does not count, and a few slips are forgiven: "nchannels" lacks two letters of
    // "numchannels" and is matched, while "dead" lacks five characters of "dead_time" and finds
    // nothing. An empty name has no closest one.
    const Case cases[] = {
        {"threshold", "Threshold"}, {"THRESHOLD", "Threshold"},      {"Treshold", "Threshold"},
        {"Threshhold", "Threshold"}, {"deadtime", "dead_time"},      {"dead time", "dead_time"},
        {"NumChannel", "NumChannels"}, {"nchannels", "NumChannels"}, {"SynapseStrengths", "SynapseStrength"},
        {"helpinfo", "HelpInfo"},   {"Bogus", nullptr},              {"", nullptr},
        {"dead", nullptr},          {"Gain", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyText closest{};
        ASSERT_EQ(closest_property_name(c.name, names, closest), c.closest != nullptr);
        if (c.closest != nullptr) {
            EXPECT_STREQ(closest.text, c.closest);
        }
    }
}

}  // namespace
