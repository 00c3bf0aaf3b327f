// Tests for the text info: the byte image layout, its Base64 form, lossless round trips and damaged input.
#include "core/TextInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Base64.h"

namespace norvane {
namespace {

using Image = std::vector<std::uint8_t>;

// memcpy reads an int32 at any offset, whatever its alignment, in the machine's byte order.
std::int32_t Int32At(const Image& image, std::size_t offset) {
    std::int32_t value = 0;
    std::memcpy(&value, image.data() + offset, sizeof value);
    return value;
}

void PutInt32(Image& image, std::size_t offset, std::int32_t value) {
    std::memcpy(image.data() + offset, &value, sizeof value);
}

// The raw bytes of a record, so records can be compared in full, padding and unused fields
// included.
Image RecordBytes(const TItemInfo& info) {
    Image out(sizeof info);
    std::memcpy(out.data(), &info, sizeof info);
    return out;
}

// Widens each char to one UTF-16 unit; this is only correct for ASCII, such as Base64 output.
std::u16string ToUtf16(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

void ExpectSameSteps(const KeyInfoList& actual, const KeyInfoList& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Comparing the record bytes, not chosen fields, also catches changes to fields the editor
        // never writes.
        EXPECT_EQ(RecordBytes(actual[i].ItemInfo), RecordBytes(expected[i].ItemInfo)) << "record " << i;
        EXPECT_EQ(actual[i].TextPChar, expected[i].TextPChar) << "text " << i;
    }
}

// Six steps covering each category, a negative coordinate, text beyond the BMP, and an empty text
// as the last step, whose image ends with its bare 88-byte record.
KeyInfoList MixedSteps() {
    return {
        TKeyInfo::MakeText(u"Dear Sir or Madam,", 250),
        TKeyInfo::MakeKeystroke(0x0D, u"Enter", false, false, false, 0),
        TKeyInfo::MakeMouse(kMouseLeftDoubleClick, -300, 1200, 80),
        TKeyInfo::MakeText(u"\u00C5ngstr\u00F6m \u2603 \U0001F600", 0),
        TKeyInfo::MakeKeystroke(0x41, u"A", true, false, true, 40),
        TKeyInfo::MakeText(u"", 5),
    };
}

TEST(TextInfoTest, ByteImageOfOneTextStep) {
    const KeyInfoList steps{TKeyInfo::MakeText(u"abc", 100)};
    const Image image = StepsToByteImage(steps);

    // An 8-byte header (step count, then version), one 88-byte record, then the text as 3 UTF-16LE
    // units: 8 + 88 + 6 = 102 bytes.
    ASSERT_EQ(image.size(), 102u);
    EXPECT_EQ(Int32At(image, 0), 1);
    EXPECT_EQ(Int32At(image, 4), 1);
    EXPECT_EQ(Int32At(image, 8 + 0), kCategoryText);
    EXPECT_EQ(Int32At(image, 8 + 8), 100);
    // TextLen sits at offset 76 of the record and counts UTF-16 units, not bytes.
    EXPECT_EQ(Int32At(image, 8 + 76), 3);
    EXPECT_EQ(Image(image.begin() + 96, image.end()), (Image{'a', 0, 'b', 0, 'c', 0}));
}

TEST(TextInfoTest, TextInfoOfOneTextStepIsTwoLines) {
    const KeyInfoList steps{TKeyInfo::MakeText(u"abc", 100)};
    const std::u16string info = EncodeTextInfo(steps);

    // The 102 bytes split into 57 bytes for the first line, 76 Base64 characters, and 45 bytes for
    // the rest, 60 characters; since 45 is a multiple of 3 there is no padding.
    ASSERT_EQ(info.size(), 76u + 2u + 60u);
    EXPECT_EQ(info.substr(76, 2), u"\r\n");
    const std::u16string_view lines[] = {std::u16string_view(info).substr(0, 76), std::u16string_view(info).substr(78)};
    for (const std::u16string_view line : lines) {
        EXPECT_EQ(line.find_first_of(u"\r\n="), std::u16string_view::npos);
    }
    // The last two groups hold exactly the six bytes of "abc" in UTF-16LE.
    EXPECT_EQ(info.substr(info.size() - 8), u"YQBiAGMA");
}

TEST(TextInfoTest, ImageOfWholeLinesEndsWithLineBreak) {
    // 8 + 88 + 2 * 9 = 114 and 8 + 88 + 2 * 66 = 228 bytes: two and four full lines.
    for (const std::size_t units : {9u, 66u}) {
        const KeyInfoList steps{TKeyInfo::MakeText(std::u16string(units, u'x'), 0)};
        ASSERT_EQ(StepsToByteImage(steps).size() % 57, 0u);
        const std::u16string info = EncodeTextInfo(steps);
        // Each line is 57 bytes, 76 characters plus CR LF, so 78; an image of whole lines gets a
        // line break after its last line too.
        EXPECT_EQ(info.size(), StepsToByteImage(steps).size() / 57 * 78);
        EXPECT_TRUE(info.ends_with(u"\r\n")) << units;
        EXPECT_EQ(DecodeTextInfo(info).Steps.at(0).TextPChar, std::u16string(units, u'x'));
    }
}

TEST(TextInfoTest, ZeroStepsEncodeAsOnePaddedGroupPair) {
    const std::u16string info = EncodeTextInfo({});
    // Zero steps still give the 8-byte header, so the result is not empty, and it decodes as
    // intact with the current version.
    EXPECT_EQ(info, u"AAAAAAEAAAA=");

    const DecodedTextInfo decoded = DecodeTextInfo(info);
    EXPECT_TRUE(decoded.Intact);
    EXPECT_EQ(decoded.Version, kTextInfoVersion);
    EXPECT_TRUE(decoded.Steps.empty());
}

TEST(TextInfoTest, KeystrokeRecordLayout) {
    const KeyInfoList steps{TKeyInfo::MakeKeystroke(65, u"A", true, false, true, 30)};
    const Image image = StepsToByteImage(steps);

    // A keystroke writes no text, so its image is just the header and one record.
    ASSERT_EQ(image.size(), 8u + 88u);
    const Image record(image.begin() + 8, image.end());
    EXPECT_EQ(Int32At(record, 0), kCategoryKeystroke);
    EXPECT_EQ(Int32At(record, 8), 30);
    EXPECT_EQ(record[12], 1);   // Ctrl
    EXPECT_EQ(record[13], 0);   // Alt
    EXPECT_EQ(record[14], 1);   // Shift
    EXPECT_EQ(record[15], 65);  // KeyValue
    // The key name takes 48 bytes from offset 16, zero-filled after the name.
    Image keyName(48, 0);
    keyName[0] = 'A';
    EXPECT_EQ(Image(record.begin() + 16, record.begin() + 64), keyName);
    EXPECT_EQ(Int32At(record, 76), 0);  // TextLen

    const DecodedTextInfo decoded = DecodeTextInfo(EncodeTextInfo(steps));
    EXPECT_TRUE(decoded.Intact);
    ExpectSameSteps(decoded.Steps, steps);
}

TEST(TextInfoTest, MixedStepsRoundTrip) {
    const KeyInfoList steps = MixedSteps();
    const DecodedTextInfo decoded = DecodeTextInfo(EncodeTextInfo(steps));
    EXPECT_TRUE(decoded.Intact);
    EXPECT_EQ(decoded.Version, kTextInfoVersion);
    ExpectSameSteps(decoded.Steps, steps);
}

TEST(TextInfoTest, DecodingIgnoresLineBreaks) {
    const std::u16string info = EncodeTextInfo(MixedSteps());
    ASSERT_NE(info.find(u"\r\n"), std::u16string::npos);
    std::u16string unbroken = info;
    // Line breaks are only layout: with all CR and LF removed the text still decodes to the same
    // steps, intact.
    std::erase_if(unbroken, [](char16_t c) { return c == u'\r' || c == u'\n'; });

    const DecodedTextInfo decoded = DecodeTextInfo(unbroken);
    EXPECT_TRUE(decoded.Intact);
    ExpectSameSteps(decoded.Steps, MixedSteps());
}

TEST(TextInfoTest, UnknownCategoryIsKept) {
    TKeyInfo step;
    step.ItemInfo.Category = 2;
    step.ItemInfo.WaitingTime = 700;
    step.ItemInfo.TextLen = 2;
    step.TextPChar = u"hi";
    // Category 2 sits between two text steps, so dropping or misreading it would shift the steps
    // after it.
    const KeyInfoList steps{TKeyInfo::MakeText(u"x", 0), step, TKeyInfo::MakeText(u"y", 0)};

    const DecodedTextInfo decoded = DecodeTextInfo(EncodeTextInfo(steps));
    EXPECT_TRUE(decoded.Intact);
    ExpectSameSteps(decoded.Steps, steps);
}

// Bytes the editor never writes (gaps, TextPos, odd flag values, a name without terminator) survive unchanged.
TEST(TextInfoTest, RoundTripKeepsEveryRecordByte) {
    // One text step of 3 units: 8 + 88 + 6 bytes.
    Image image(8 + 88 + 2 * 3);
    PutInt32(image, 0, 1);
    PutInt32(image, 4, kTextInfoVersion);
    for (std::size_t i = 8; i < 8 + 88; ++i) {
        // A pattern that varies from byte to byte, so any record byte that is zeroed, reordered or
        // rebuilt would show; only the category and TextLen are then set so the record parses.
        image[i] = static_cast<std::uint8_t>(i * 29 + 3);
    }
    PutInt32(image, 8, kCategoryText);
    PutInt32(image, 8 + 76, 3);
    const Image text{'x', 0, 0, 0, 0x3D, 0xD8};  // "x", a zero unit, a lone high surrogate
    std::copy(text.begin(), text.end(), image.begin() + 96);

    const DecodedTextInfo fromImage = ByteImageToSteps(image);
    ASSERT_TRUE(fromImage.Intact);
    ASSERT_EQ(fromImage.Steps.size(), 1u);
    // The record comes back as stored, and the text keeps its zero unit and lone surrogate as code
    // units.
    EXPECT_EQ(RecordBytes(fromImage.Steps[0].ItemInfo), Image(image.begin() + 8, image.begin() + 96));
    EXPECT_EQ(fromImage.Steps[0].TextPChar, (std::u16string{u'x', u'\0', char16_t{0xD83D}}));
    EXPECT_EQ(StepsToByteImage(fromImage.Steps), image);

    const DecodedTextInfo fromText = DecodeTextInfo(ToUtf16(Base64Encode(image)));
    ASSERT_EQ(fromText.Steps.size(), 1u);
    EXPECT_EQ(StepsToByteImage(fromText.Steps), image);
}

TEST(TextInfoTest, VersionIsReportedAsStored) {
    Image image = StepsToByteImage(MixedSteps());
    // Any version number is read and reported, and the steps still decode.
    PutInt32(image, 4, 7);
    const DecodedTextInfo decoded = ByteImageToSteps(image);
    EXPECT_EQ(decoded.Version, 7);
    ExpectSameSteps(decoded.Steps, MixedSteps());
}

struct TextLenCase {
    std::int32_t TextLen;
    std::u16string Text;
    std::vector<std::uint8_t> ExpectedTextBytes;
};

TEST(TextInfoTest, ImageHoldsExactlyTextLenUnits) {
    // The image holds exactly TextLen units whatever the text is: 2 cuts "abc" short, 4 pads "ab"
    // with zero units, and zero or negative writes no text bytes.
    const TextLenCase cases[] = {
        {3, u"abc", {'a', 0, 'b', 0, 'c', 0}},
        {2, u"abc", {'a', 0, 'b', 0}},
        {4, u"ab", {'a', 0, 'b', 0, 0, 0, 0, 0}},
        {0, u"abc", {}},
        {-5, u"abc", {}},
    };
    for (const TextLenCase& c : cases) {
        TKeyInfo step = TKeyInfo::MakeText(c.Text, 0);
        step.ItemInfo.TextLen = c.TextLen;
        const Image image = StepsToByteImage(std::vector{step});
        ASSERT_GE(image.size(), 96u);
        EXPECT_EQ(Image(image.begin() + 96, image.end()), c.ExpectedTextBytes) << "TextLen " << c.TextLen;
    }
}

// A damaged byte image: what survives is the steps before the damage.
struct DamageCase {
    const char* Name;
    Image Bytes;
    std::size_t StepsKept;
};

std::vector<DamageCase> DamageCases() {
    const KeyInfoList steps = MixedSteps();
    const Image whole = StepsToByteImage(steps);
    // Offsets of each record: the header, then each record and its text.
    std::vector<std::size_t> recordAt{8};
    for (const TKeyInfo& step : steps) {
        recordAt.push_back(recordAt.back() + 88 + 2 * step.TextPChar.size());
    }
    auto withInt32 = [&](std::size_t offset, std::int32_t value) {
        Image image = whole;
        PutInt32(image, offset, value);
        return image;
    };
    auto cutAt = [&](std::size_t size) {
        return Image(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    };

    // Steps are kept up to the first damage: a count larger than the data keeps all six; a
    // negative count keeps none; a bad or truncated TextLen or text in step k keeps the k steps
    // before it; cutting one byte from the end loses the last record; a header with nothing after
    // it, or a cut header, keeps none.
    return {
        {"count beyond the data", withInt32(0, 7), 6},
        {"huge count", withInt32(0, INT32_MAX), 6},
        {"negative count", withInt32(0, -1), 0},
        {"most negative count", withInt32(0, INT32_MIN), 0},
        {"negative TextLen", withInt32(recordAt[1] + 76, -1), 1},
        {"TextLen beyond the data", withInt32(recordAt[3] + 76, 1000), 3},
        {"TextLen of INT32_MAX", withInt32(recordAt[0] + 76, INT32_MAX), 0},
        {"last record one byte short", cutAt(whole.size() - 1), 5},
        {"text one byte short", cutAt(recordAt[4] - 1), 3},
        {"text cut short", cutAt(recordAt[1] - 2), 0},
        {"record cut short", cutAt(recordAt[2] + 40), 2},
        {"header only", cutAt(8), 0},
        {"header cut short", cutAt(5), 0},
        {"one byte", cutAt(1), 0},
    };
}

TEST(TextInfoTest, DamagedImageKeepsTheStepsBeforeTheDamage) {
    const KeyInfoList steps = MixedSteps();
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.Name);
        const KeyInfoList expected(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(c.StepsKept));

        const DecodedTextInfo fromImage = ByteImageToSteps(c.Bytes);
        // Every case is reported as not intact, both from the bytes and from their Base64 text.
        EXPECT_FALSE(fromImage.Intact);
        ExpectSameSteps(fromImage.Steps, expected);

        const DecodedTextInfo fromText = DecodeTextInfo(ToUtf16(Base64Encode(c.Bytes)));
        EXPECT_FALSE(fromText.Intact);
        ExpectSameSteps(fromText.Steps, expected);
    }
}

// A count of INT32_MAX must not make the decoder reserve that many steps; only the six present are
// built, so the capacity stays small.
TEST(TextInfoTest, HugeCountDoesNotReserveForIt) {
    Image image = StepsToByteImage(MixedSteps());
    PutInt32(image, 0, INT32_MAX);
    const DecodedTextInfo decoded = ByteImageToSteps(image);
    EXPECT_FALSE(decoded.Intact);
    EXPECT_EQ(decoded.Steps.size(), MixedSteps().size());
    EXPECT_LT(decoded.Steps.capacity(), 1000u);
}

TEST(TextInfoTest, GarbageDecodesToNoSteps) {
    // None of these decodes to a whole header; "AAAAAAEA" is 8 characters, so 6 bytes, shorter
    // than the 8-byte header, and a short header is damage, not an empty list.
    const std::u16string garbage[] = {
        u"garbage",
        u"Hello, world! This is not a text info at all.",
        u"////////////////",
        // Unpaired surrogate, a zero unit, and units whose bytes are alphabet characters.
        {char16_t{0xFFFF}, char16_t{0xD800}, char16_t{0}, char16_t{0x4141}, char16_t{0x0141}},
        u"AAAAAAEA",
    };
    for (const std::u16string& text : garbage) {
        const DecodedTextInfo decoded = DecodeTextInfo(text);
        EXPECT_FALSE(decoded.Intact) << testing::PrintToString(text);
        EXPECT_TRUE(decoded.Steps.empty());
    }
}

// An empty text info announces nothing, so nothing is missing from it.
TEST(TextInfoTest, EmptyTextInfoIsAnEmptyList) {
    // Each of these decodes to zero bytes, which counts as an intact empty list, unlike a header
    // cut short.
    for (const std::u16string_view text : {u"", u"\r\n", u"===="}) {
        const DecodedTextInfo decoded = DecodeTextInfo(text);
        EXPECT_TRUE(decoded.Steps.empty());
        EXPECT_TRUE(decoded.Intact);
    }
}

}  // namespace
}  // namespace norvane
