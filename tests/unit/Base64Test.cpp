// Tests for the text-info Base64: RFC 4648 vectors, the 76-character line rule and the lenient decoders.
#include "core/Base64.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace norvane {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) {
        out[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    return out;
}

std::string WithoutLineBreaks(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

std::u16string Widen(std::string_view text) {
    return {text.begin(), text.end()};
}

struct Rfc4648Vector {
    std::string_view Plain;
    std::string_view Encoded;
};

constexpr Rfc4648Vector kRfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, MatchesRfc4648Vectors) {
    for (const Rfc4648Vector& v : kRfc4648) {
        EXPECT_EQ(Base64Encode(Bytes(v.Plain)), v.Encoded);
        EXPECT_EQ(Base64DecodeLenient(Bytes(v.Encoded)), Bytes(v.Plain)) << v.Encoded;
        EXPECT_EQ(Base64DecodeUtf16Lenient(Widen(v.Encoded)), Bytes(v.Plain)) << v.Encoded;
    }
}

TEST(Base64Test, UsesTheWholeStandardAlphabet) {
    // 0x00 0x10 0x83 ... spells every sextet 0..63 once.
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t sextet = 0; sextet < 64; sextet += 4) {
        const std::uint32_t v = (sextet << 18) | ((sextet + 1) << 12) | ((sextet + 2) << 6) | (sextet + 3);
        bytes.push_back(static_cast<std::uint8_t>(v >> 16));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    EXPECT_EQ(Base64Encode(bytes), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

struct LineCase {
    std::size_t Size;
    std::string Expected;
};

TEST(Base64Test, BreaksLinesAfterEvery19thCompleteGroup) {
    const std::string line(76, 'A');
    const LineCase cases[] = {
        // The 19th group ends the text: CR LF still follows it.
        {57, line + "\r\n"},
        // A padded 19th group is never followed by CR LF.
        {56, std::string(74, 'A') + "A="},
        {55, std::string(72, 'A') + "AA=="},
        {58, line + "\r\n" + "AA=="},
        {60, line + "\r\n" + "AAAA"},
        {114, line + "\r\n" + line + "\r\n"},
        {113, line + "\r\n" + std::string(74, 'A') + "A="},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>(c.Size, 0)), c.Expected) << c.Size << " bytes";
    }
}

// Every line but the last has exactly 76 characters; the last is shorter, or 76 long and padded.
TEST(Base64Test, LineStructureHoldsForEverySize) {
    for (std::size_t size = 0; size <= 200; ++size) {
        const std::string encoded = Base64Encode(Pattern(size));
        const std::size_t groups = (size + 2) / 3;
        ASSERT_EQ(encoded.size(), groups * 4 + size / 57 * 2) << size;
        std::size_t lineStart = 0;
        for (std::size_t crlf = encoded.find("\r\n"); crlf != std::string::npos;
             crlf = encoded.find("\r\n", lineStart)) {
            EXPECT_EQ(crlf - lineStart, 76u) << size;
            lineStart = crlf + 2;
        }
        const std::string lastLine = encoded.substr(lineStart);
        EXPECT_LE(lastLine.size(), 76u) << size;
        if (lastLine.size() == 76) {
            EXPECT_EQ(lastLine.back(), '=') << size;
        }
        EXPECT_EQ(lastLine.find_first_of("\r\n"), std::string::npos) << size;
    }
}

TEST(Base64Test, RoundTripsWithAndWithoutLineBreaks) {
    std::vector<std::uint8_t> everyByte(256);
    for (std::size_t i = 0; i < everyByte.size(); ++i) {
        everyByte[i] = static_cast<std::uint8_t>(i);
    }
    std::vector<std::vector<std::uint8_t>> inputs{everyByte};
    for (std::size_t size = 0; size <= 200; ++size) {
        inputs.push_back(Pattern(size));
    }
    for (const auto& bytes : inputs) {
        const std::string encoded = Base64Encode(bytes);
        const std::string unbroken = WithoutLineBreaks(encoded);
        EXPECT_EQ(Base64DecodeLenient(Bytes(encoded)), bytes) << bytes.size();
        EXPECT_EQ(Base64DecodeLenient(Bytes(unbroken)), bytes) << bytes.size();
        EXPECT_EQ(Base64DecodeUtf16Lenient(Widen(encoded)), bytes) << bytes.size();
        EXPECT_EQ(Base64DecodeUtf16Lenient(Widen(unbroken)), bytes) << bytes.size();
    }
}

struct LenientCase {
    std::string_view Text;
    std::vector<std::uint8_t> Expected;
};

TEST(Base64Test, LenientDecoderSkipsEverythingOutsideTheAlphabet) {
    const LenientCase cases[] = {
        {"Zm9v\r\nYmFy", Bytes("foobar")},
        {"\r\nZ m\t9.v*\n", Bytes("foo")},
        // The URL-safe characters are not part of this alphabet.
        {"Zm-9_v", Bytes("foo")},
        {"\xC3\x80Zm9v\xFF", Bytes("foo")},
        {"=Zg", Bytes("f")},
        // Padding does not end the data: the bits go on accumulating after it.
        {"Zg==Zg==", {0x66, 0x06, 0x60}},
        // Leftover bits that do not make a byte are dropped.
        {"Z", {}},
        {"Zm9vY", Bytes("foo")},
        {"Zm9vYm", Bytes("foob")},
        {"====\r\n", {}},
    };
    for (const LenientCase& c : cases) {
        EXPECT_EQ(Base64DecodeLenient(Bytes(c.Text)), c.Expected) << c.Text;
        EXPECT_EQ(Base64DecodeUtf16Lenient(Widen(c.Text)), c.Expected) << c.Text;
    }
}

struct Utf16Case {
    std::u16string_view Text;
    std::vector<std::uint8_t> Expected;
};

// Units none of whose bytes is in the alphabet, a surrogate pair among them.
constexpr char16_t kNoAlphabetBytes[] = {0xFFFF, 0xD83D, 0xDE00};

TEST(Base64Test, Utf16DecoderFeedsLowByteThenHighByte) {
    const Utf16Case cases[] = {
        // U+0141 feeds 'A' and 0x01, which is skipped.
        {u"\u0141\u0141\u0141\u0141", {0, 0, 0}},
        // U+5A00 feeds 0x00 (skipped), then 'Z'.
        {u"\u5A00m9v", Bytes("foo")},
        // U+6D5A feeds 'Z' then 'm'; the other order would spell a different value.
        {u"\u6D5A\u7639", Bytes("foo")},
        {std::u16string_view(kNoAlphabetBytes, 3), {}},
    };
    for (const Utf16Case& c : cases) {
        EXPECT_EQ(Base64DecodeUtf16Lenient(c.Text), c.Expected);
    }
}

}  // namespace
}  // namespace norvane
