// UTF-8 and UTF-16 conversions at the console and JSON edges: exact for valid text, U+FFFD for what cannot pass.
#include "core/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace norvane {
namespace {

TEST(UtfTest, ValidTextRoundTrips) {
    const std::u16string samples[] = {u"", u"plain ASCII", u"Grüße, 世界", u"emoji \U0001F600 and \U00010348",
                                      u"\u007F\u0080\u07FF\u0800\uFFFF"};
    for (const std::u16string& sample : samples) {
        EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(sample)), sample);
    }
    EXPECT_EQ(Utf16ToUtf8(u"\u4E16"), "\xE4\xB8\x96");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(UtfTest, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {"a\x80z", u"a\uFFFDz"},          // stray continuation byte
        {"a\xC3", u"a\uFFFD"},            // sequence cut at the end
        {"\xC3(", u"\uFFFD("},            // sequence cut by an ASCII byte, which survives
        {"\xC0\xAF", u"\uFFFD"},          // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
        {"\xFF\xFE", u"\uFFFD\uFFFD"},    // bytes that never start a sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.input), c.expected) << "input of " << c.input.size() << " bytes";
    }
}

TEST(UtfTest, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t{0xD800}, u'b'}),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t{0xDC00}}), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t{0xD83D}}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace norvane
