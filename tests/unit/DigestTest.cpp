// Tests for the digest texts: the upper-case hexadecimal form and the "?" stand-in for units outside ASCII.
#include "core/Digest.h"

#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace norvane {
namespace {

std::u16string Widen(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

struct DigestCase {
    std::string_view Message;
    std::string_view Digest;
};

// RFC 1321's suite, in the upper-case form the store writes.
constexpr DigestCase kCases[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

TEST(DigestTest, WritesUpperCaseHexOfMd5) {
    for (const DigestCase& c : kCases) {
        EXPECT_EQ(DigestText(Widen(c.Message)), Widen(c.Digest)) << c.Message;
        EXPECT_EQ(DigestStream(Bytes(c.Message)), Widen(c.Digest)) << c.Message;
    }
    EXPECT_EQ(DigestText(u"").size(), kDigestTextUnits);
}

TEST(DigestTest, HashesEveryUnitOutsideAsciiAsQuestionMark) {
    const std::u16string question = DigestText(u"?");
    EXPECT_EQ(DigestText(u"\u00E9"), question);
    EXPECT_EQ(DigestText(u"\u00FC"), question);
    // The boundary: U+0080 is the first unit replaced, U+007F the last one kept.
    EXPECT_EQ(DigestText(u"\u0080"), question);
    EXPECT_EQ(DigestText(u"\uFFFF"), question);
    EXPECT_NE(DigestText(u"\u007F"), question);
    EXPECT_EQ(DigestText(u"\u007F"), DigestStream(std::vector<std::uint8_t>{0x7F}));
    // One byte per unit: a surrogate pair counts twice, a CJK unit once.
    EXPECT_EQ(DigestText(u"a\U0001F600b"), DigestText(u"a??b"));
    EXPECT_EQ(DigestText(u"h\u00E9llo \u4E2D"), DigestText(u"h?llo ?"));
    EXPECT_EQ(DigestText(u"h\u00E9llo"), DigestStream(Bytes("h?llo")));
}

TEST(DigestTest, StreamHashesHighBytesAsThemselves) {
    const std::vector<std::uint8_t> high{0xE9};
    EXPECT_NE(DigestStream(high), DigestStream(Bytes("?")));
    const std::vector<std::uint8_t> withZero{'a', 0x00, 'b'};
    EXPECT_NE(DigestStream(withZero), DigestStream(Bytes("ab")));
    EXPECT_EQ(DigestText(std::u16string_view(u"a\0b", 3)), DigestStream(withZero));
}

}  // namespace
}  // namespace norvane
