// A host's text as bytes: sized by what it turns into, so nothing is cut.
#include <gtest/gtest.h>

#include <string>

#include "commands/host_text.h"

namespace {

TEST(HostText, UnitsOfUtf16BecomeWholeUtf8)
{
    struct TextCase {
        const char* what;
        std::u16string units;
        std::string bytes;
    };
    const TextCase cases[] = {
        {"ASCII words", u"seed=5 fibres=3", "seed=5 fibres=3"},
        {"two bytes", u"seed=5 \u00e9", "seed=5 \xc3\xa9"},
        {"three bytes", u"\u20ac=1", "\xe2\x82\xac=1"},
        {"a surrogate pair, four bytes", u"x\U0001F600", "x\xf0\x9f\x98\x80"},
        {"a lone surrogate", std::u16string(1, char16_t(0xD800)) + u"a", "\xef\xbf\xbd" "a"},
        {"NUL characters kept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"empty", u"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text_bytes(c.units.data(), c.units.size()), c.bytes);
    }
}

// A longest property name of characters that take two bytes each: twice as
// many bytes as characters, every one of them kept.
TEST(HostText, ALongNameOfWideCharactersIsNotCut)
{
    const std::u16string name(999, u'\u00e9');
    const std::string bytes = text_bytes(name.data(), name.size());
    EXPECT_EQ(bytes.size(), 1998u);
    EXPECT_EQ(bytes.substr(1996), "\xc3\xa9");
}

TEST(HostText, BytesStayAsTheyAre)
{
    const std::string text("seed=5\0x\xc3\xa9", 10);
    EXPECT_EQ(text_bytes(text.data(), text.size()), text);
}

}  // namespace
