// Tests for the preview string of a text info, its cut at 2000 units, and where the preview and button hints go on
// a work area.
#include "core/PreviewHint.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TextInfo.h"

namespace norvane {
namespace {

// Display names for the mouse kinds; the expected previews below show the name chosen for each
// kind between the angle brackets, for example "Left Click" for kMouseLeftClick and "Mouse Move"
// for kMouseMove.
const MouseKindNames kNames{u"Left Click", u"Left Double Click", u"Right Click", u"Right Double Click", u"Mouse Move"};

// Encodes the steps and previews the encoded text info, so every case goes through the stored form
// rather than the step list itself.
std::u16string Preview(const KeyInfoList& steps) {
    return TextInfoToPreview(EncodeTextInfo(steps), kNames);
}

TEST(PreviewHintTest, StepsAreJoinedWithoutSeparator) {
    // A text step whose category is changed to 4; the "ab" case expects its text to vanish from
    // the preview while the steps on either side still show.
    TKeyInfo unknown = TKeyInfo::MakeText(u"never shown", 0);
    unknown.ItemInfo.Category = 4;
    struct Case {
        const char* Name;
        KeyInfoList Steps;
        std::u16string Expected;
    };
    // Text steps appear verbatim, including "&". Keystrokes and mouse steps appear in angle
    // brackets, and mouse coordinates keep their sign, as in "(X=-5; Y=7)". No steps give an empty
    // string.
    const std::vector<Case> cases = {
        {"two text steps", {TKeyInfo::MakeText(u"Hello", 0), TKeyInfo::MakeText(u"World", 0)}, u"HelloWorld"},
        {"keystroke", {TKeyInfo::MakeKeystroke(0x41, u"A", true, false, true, 0)}, u"<Ctrl+Shift+A>"},
        {"left click", {TKeyInfo::MakeMouse(kMouseLeftClick, 100, 200, 0)}, u"<Left Click(X=100; Y=200)>"},
        {"mixed",
         {TKeyInfo::MakeText(u"Dear ", 0), TKeyInfo::MakeKeystroke(0x0D, u"Enter", false, false, false, 0),
          TKeyInfo::MakeMouse(kMouseMove, -5, 7, 0), TKeyInfo::MakeText(u"&Co", 0)},
         u"Dear <Enter><Mouse Move(X=-5; Y=7)>&Co"},
        {"unknown category reads as nothing",
         {TKeyInfo::MakeText(u"a", 0), unknown, TKeyInfo::MakeText(u"b", 0)},
         u"ab"},
        {"no steps", {}, u""},
    };
    for (const Case& c : cases) {
        // Streaming the case name makes a failure say which case broke.
        EXPECT_EQ(Preview(c.Steps), c.Expected) << c.Name;
    }
}

// Damage is made by cutting the encoded string, and the expected previews show that whatever
// decodes before the damage is kept.
TEST(PreviewHintTest, DamagedTextInfoPreviewsTheStepsBeforeTheDamage) {
    const KeyInfoList steps{TKeyInfo::MakeText(u"kept", 0), TKeyInfo::MakeText(u"lost", 0)};
    const std::u16string info = EncodeTextInfo(steps);
    // The last Base64 group holds the end of the second step's text.
    EXPECT_EQ(TextInfoToPreview(info.substr(0, info.size() - 4), kNames), u"kept");
    // Input that is not Base64 gives an empty preview rather than an error.
    EXPECT_EQ(TextInfoToPreview(u"not base64 at all!", kNames), u"");
}

// The cut counts UTF-16 code units, not characters. A preview longer than 2000 units keeps its
// first 2000 and gets "..." appended. A surrogate pair that the cut would split is dropped whole.
TEST(PreviewHintTest, LongPreviewIsCutAt2000UnitsAndMarked) {
    // U+1F600 lies outside the BMP, so it is stored as a high and a low surrogate.
    const std::u16string pair = u"\U0001F600";  // two units
    struct Case {
        const char* Name;
        std::u16string Preview;
        std::u16string Expected;
    };
    // "pair across the cut": 1999 x's put the pair at units 2000 and 2001, so the pair goes and
    // 1999 x's remain. "pair ending at the cut": 1998 + 2 = 2000, so the pair is kept. A lone high
    // surrogate at unit 2000 is kept because no low surrogate follows it.
    const std::vector<Case> cases = {
        {"short", u"HelloWorld", u"HelloWorld"},
        {"exactly 2000", std::u16string(2000, u'x'), std::u16string(2000, u'x')},
        {"2001", std::u16string(2001, u'x'), std::u16string(2000, u'x') + u"..."},
        {"2500", std::u16string(2000, u'a') + std::u16string(500, u'b'), std::u16string(2000, u'a') + u"..."},
        {"pair across the cut", std::u16string(1999, u'x') + pair + u"y", std::u16string(1999, u'x') + u"..."},
        {"pair ending at the cut", std::u16string(1998, u'x') + pair + u"y",
         std::u16string(1998, u'x') + pair + u"..."},
        {"pair just after the cut", std::u16string(2000, u'x') + pair, std::u16string(2000, u'x') + u"..."},
        {"lone high surrogate at the cut", std::u16string(1999, u'x') + u"\xD83D" + u"yz",
         std::u16string(1999, u'x') + u"\xD83D" + u"..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewHintText(c.Preview), c.Expected) << c.Name;
    }
}

// Runs the whole path from one long text step to the finished hint.
TEST(PreviewHintTest, TextOf2500CharactersShowsItsFirst2000) {
    std::u16string text;
    for (int i = 0; i < 2500; ++i) {
        // The letters cycle a to z, so a cut in the wrong place shows up as the wrong last letter.
        text += static_cast<char16_t>(u'a' + i % 26);
    }
    const std::u16string hint = PreviewHintText(Preview({TKeyInfo::MakeText(text, 0)}));
    EXPECT_EQ(hint, text.substr(0, 2000) + u"...");
}

// A Rect here holds left, top, right and bottom. The largest box is half the width and half the
// height, each less twice the label height, and never below zero.
TEST(PreviewHintTest, LargestBoxIsHalfTheWorkAreaLessTwoLabelHeights) {
    // (1920 / 2) - 2 * 24 = 912 and (1040 / 2) - 48 = 472.
    EXPECT_EQ(HintMaxSize(Rect{0, 0, 1920, 1040}, 24), (Size{912, 472}));
    // Halves toward zero.
    EXPECT_EQ(HintMaxSize(Rect{0, 0, 1921, 1041}, 24), (Size{912, 472}));
    // The width is 3200 - 1920 = 1280 and the height is 824 + 200 = 1024. 640 - 72 = 568 and 512 -
    // 72 = 440.
    EXPECT_EQ(HintMaxSize(Rect{1920, -200, 3200, 824}, 36), (Size{568, 440}));
    // 45 - 48 = -3 in each direction, which is clamped to 0.
    EXPECT_EQ(HintMaxSize(Rect{0, 0, 90, 90}, 24), (Size{0, 0}));
}

// Shared by both placement tests. Text is the measured text size; the expected box is the text
// plus 8 in each direction (200x40 becomes 208x48), built with Rect::FromBox as x, y, width and
// height.
struct PlaceCase {
    const char* Name;
    Point Pointer;
    Size Text;
    Rect Work;
    int ItemHeight;
    Rect Expected;
};

// The hint goes below the row with an 8-pixel gap. If it would pass the bottom of the work area,
// it goes above the pointer instead. If it would pass the right edge, it goes left of the pointer.
// A box too large is clamped to HintMaxSize of its own work area.
TEST(PreviewHintTest, PreviewOpensBelowTheRowOrAboveThePointerRightOrLeftOfIt) {
    const Rect primary{0, 0, 1920, 1040};
    // A second monitor right of the primary and higher up, with its task bar on the left.
    const Rect second{2000, -300, 3200, 700};
    // "bottom just fits": the pointer is at 960, so the top is 960 + 24 + 8 = 992 and the bottom
    // is exactly 1040. One pixel lower flips the box above, to 961 - 48 - 8. "second monitor
    // clamps": (1200 / 2) - 72 = 528 and (1000 / 2) - 72 = 428.
    const std::vector<PlaceCase> cases = {
        {"room everywhere", {500, 400}, {200, 40}, primary, 24, Rect::FromBox(500, 400 + 24 + 8, 208, 48)},
        {"near the bottom: above the pointer",
         {500, 1000},
         {200, 40},
         primary,
         24,
         Rect::FromBox(500, 1000 - 48 - 8, 208, 48)},
        {"bottom just fits", {500, 1040 - 24 - 8 - 48}, {200, 40}, primary, 24, Rect::FromBox(500, 1040 - 48, 208, 48)},
        {"one pixel short of the bottom",
         {500, 1040 - 24 - 8 - 48 + 1},
         {200, 40},
         primary,
         24,
         Rect::FromBox(500, 1040 - 24 - 8 - 48 + 1 - 48 - 8, 208, 48)},
        {"near the right edge: left of the pointer",
         {1800, 400},
         {200, 40},
         primary,
         24,
         Rect::FromBox(1800 - 208, 432, 208, 48)},
        {"right edge just fits", {1920 - 208, 400}, {200, 40}, primary, 24, Rect::FromBox(1920 - 208, 432, 208, 48)},
        {"bottom right corner", {1900, 1030}, {200, 40}, primary, 24, Rect::FromBox(1900 - 208, 1030 - 56, 208, 48)},
        {"larger than the largest box", {100, 100}, {1500, 900}, primary, 24, Rect::FromBox(100, 132, 912, 472)},
        {"second monitor, room", {2100, -250}, {300, 60}, second, 36, Rect::FromBox(2100, -250 + 36 + 8, 308, 68)},
        {"second monitor, its bottom and right",
         {3100, 650},
         {300, 60},
         second,
         36,
         Rect::FromBox(3100 - 308, 650 - 68 - 8, 308, 68)},
        {"second monitor clamps to its own half",
         {2100, -250},
         {900, 900},
         second,
         36,
         Rect::FromBox(2100, -206, 528, 428)},
    };
    for (const PlaceCase& c : cases) {
        // PlaceHint receives the point already moved down by the row height, while the expected
        // rects are written from the unmoved pointer.
        const Point pt{c.Pointer.X, c.Pointer.Y + c.ItemHeight};
        EXPECT_EQ(PlaceHint(pt, c.Text, c.Work, c.ItemHeight), c.Expected) << c.Name;
    }
}

// The button hint starts at the pointer's y plus the item height, with no extra gap, for example
// 10 + 20 = 30. It moves left only as far as it needs to keep its right edge inside the work area:
// 1900 + 68 passes 1920, so x becomes 1852.
TEST(PreviewHintTest, ButtonHintOpensBelowTheButtonStripInsideTheWorkArea) {
    const Rect primary{0, 0, 1920, 1040};
    const Rect second{1920, 0, 3840, 1080};
    const std::vector<PlaceCase> cases = {
        {"room", {600, 10}, {60, 15}, primary, 20, Rect::FromBox(600, 30, 68, 23)},
        {"touching the right edge", {1920 - 68, 10}, {60, 15}, primary, 20, Rect::FromBox(1920 - 68, 30, 68, 23)},
        {"one pixel inside", {1920 - 69, 10}, {60, 15}, primary, 20, Rect::FromBox(1920 - 69, 30, 68, 23)},
        {"past the edge", {1900, 10}, {60, 15}, primary, 20, Rect::FromBox(1920 - 68, 30, 68, 23)},
        {"second monitor", {3800, 5}, {90, 23}, second, 30, Rect::FromBox(3840 - 98, 35, 98, 31)},
    };
    for (const PlaceCase& c : cases) {
        // Unlike the preview case, the pointer is passed as it is.
        EXPECT_EQ(PlaceButtonHint(c.Pointer, c.Text, c.Work, c.ItemHeight), c.Expected) << c.Name;
    }
}

}  // namespace
}  // namespace norvane
