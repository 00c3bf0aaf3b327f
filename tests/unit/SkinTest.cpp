// The skin table: its colours in Windows byte order, keys that match their title colours, and the fallback for a
// key that no skin has.
#include "core/Skin.h"

#include <gtest/gtest.h>

#include <set>

namespace norvane {
namespace {

// #RRGGBB as written in the design table, turned into 0x00BBGGRR byte by byte.
SkinColorValue FromHtml(std::uint32_t rrggbb) {
    // For 0x4D92D9 red is 0x4D, green 0x92 and blue 0xD9, giving 0xD9924D, which is 14258765, the
    // default SkinColor.
    const std::uint32_t red = (rrggbb >> 16) & 0xFF;
    const std::uint32_t green = (rrggbb >> 8) & 0xFF;
    const std::uint32_t blue = rrggbb & 0xFF;
    return red | (green << 8) | (blue << 16);
}

TEST(SkinTest, EveryKeyIsItsTitleColourInWindowsByteOrder) {
    // Title colours in table order; entry i is skin i + 1, whose folder icon position is also i +
    // 1.
    constexpr std::uint32_t kTitles[kSkinCount] = {
        0x4D92D9, 0xAC8BBE, 0xEA6BA4, 0xB0CA71, 0x6DA6AA, 0xA2A2A2, 0xFF8A0E, 0x4C91EF, 0xAF60A3, 0xE40682, 0x069B48,
        0x369589, 0x747474, 0xEB6406, 0x066BB8, 0x940C85, 0xBA2B32, 0x135A20, 0x065C84, 0x5C4D43, 0xDE3D46,
    };
    std::set<SkinColorValue> keys;
    for (int i = 0; i < kSkinCount; ++i) {
        const Skin& skin = SkinTable()[static_cast<std::size_t>(i)];
        EXPECT_EQ(skin.Key, FromHtml(kTitles[i])) << "skin " << i + 1;
        EXPECT_EQ(skin.FolderIconPosition, i + 1) << "skin " << i + 1;
        keys.insert(skin.Key);
    }
    // A set as large as the table proves every key distinct, so looking a skin up by key can find
    // only one row.
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(kSkinCount));
    EXPECT_EQ(SkinTable().front().Key, kDefaultSkinKey);
}

TEST(SkinTest, RowsHoldTheirColoursInWindowsByteOrder) {
    struct Case {
        SkinColorValue Key;
        Skin Expected;
    };
    // Keys are the decimal values of title colours in byte order; 953087 is 0x0E8AFF, the title
    // 0xFF8A0E of skin seven.
    const Case cases[] = {
        {14258765, {14258765, 0xBE683C, 0xE0A870, 0xE3AE7B, 0xF4DEC9, 0xEFD3B7, 0xFBF2EA, 1}},
        {12487596, {12487596, 0xA86588, 0xCBA2BC, 0xCFA9C2, 0xECDCE6, 0xE5D0DD, 0xF7F1F5, 2}},
        {953087, {953087, 0x0C65CA, 0x3EA1FF, 0x4CA8FF, 0xB6DCFF, 0x9DCFFD, 0xE2F1FF, 7}},
        {7631988, {7631988, 0x42363A, 0x8D8D8D, 0x969696, 0xD6D6D6, 0xC6C6C6, 0xEEEEEE, 13}},
        {2120211, {2120211, 0x1C420F, 0x4C7B42, 0x5A8550, 0xBBCDB7, 0xA5BCA0, 0xE4EBE3, 18}},
        {4603358, {4603358, 0x3E2CAF, 0x6B64E4, 0x766FE7, 0xC7C4F5, 0xB4B1F1, 0xE9E8FB, 21}},
    };
    for (const Case& c : cases) {
        const Skin skin = SkinForKey(c.Key);
        EXPECT_EQ(skin.Key, c.Expected.Key);
        EXPECT_EQ(skin.Edge, c.Expected.Edge) << c.Key;
        EXPECT_EQ(skin.FolderColumn, c.Expected.FolderColumn) << c.Key;
        EXPECT_EQ(skin.Splitter, c.Expected.Splitter) << c.Key;
        EXPECT_EQ(skin.SelectedFolder, c.Expected.SelectedFolder) << c.Key;
        EXPECT_EQ(skin.Hover, c.Expected.Hover) << c.Key;
        EXPECT_EQ(skin.HintBackground, c.Expected.HintBackground) << c.Key;
        EXPECT_EQ(skin.FolderIconPosition, c.Expected.FolderIconPosition) << c.Key;
    }
}

TEST(SkinTest, SkinSixSharesOneColourForSelectedAndHovered) {
    // Index 5 is the sixth skin, since the table counts from zero.
    const Skin& six = SkinTable()[5];
    EXPECT_EQ(six.SelectedFolder, FromHtml(0xE3E3E3));
    EXPECT_EQ(six.Hover, six.SelectedFolder);
}

TEST(SkinTest, AnUnknownKeyColoursTheTitleAndTakesEverythingElseFromSkinOne) {
    const Skin& one = SkinTable().front();
    // None of these three keys is in the table, and each one must survive unchanged as the
    // returned key.
    for (const SkinColorValue key : {SkinColorValue{255}, SkinColorValue{0}, SkinColorValue{0xFFFFFFFF}}) {
        const Skin skin = SkinForKey(key);
        EXPECT_EQ(skin.Key, key);
        EXPECT_EQ(skin.Edge, one.Edge);
        EXPECT_EQ(skin.FolderColumn, one.FolderColumn);
        EXPECT_EQ(skin.Splitter, one.Splitter);
        EXPECT_EQ(skin.SelectedFolder, one.SelectedFolder);
        EXPECT_EQ(skin.Hover, one.Hover);
        EXPECT_EQ(skin.HintBackground, one.HintBackground);
        EXPECT_EQ(skin.FolderIconPosition, 1);
    }
    // Red in Windows byte order: the title bar of SkinColor=255 is pure red.
    EXPECT_EQ(SkinForKey(255).Key, FromHtml(0xFF0000));
}

}  // namespace
}  // namespace norvane
