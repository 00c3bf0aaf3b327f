// Tests for the one-line Content text of text, keystroke, mouse and unknown steps.
#include "core/StepContent.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace norvane {
namespace {

// Names listed in order of mouse kind; a kind with no name here gives an empty name in the
// content.
const MouseKindNames kNames{u"Left Click", u"Left Double Click", u"Right Click", u"Right Double Click", u"Mouse Move"};

// Every test reads content through these same names, so the expected texts below can quote them.
std::u16string Content(const TKeyInfo& step) {
    return StepContentText(step, kNames);
}

TEST(StepContentTest, TextStepShowsItsTextUpToTheFirstZeroUnit) {
    EXPECT_EQ(Content(TKeyInfo::MakeText(u"Kind regards", 0)), u"Kind regards");
    EXPECT_EQ(Content(TKeyInfo::MakeText(u"", 0)), u"");

    // The text holds a zero unit at index 2 while TextLen claims all 5 units, and the content must
    // stop at the zero.
    TKeyInfo damaged = TKeyInfo::MakeText(u"", 0);
    damaged.TextPChar = std::u16string(u"ab\0cd", 5);
    damaged.ItemInfo.TextLen = 5;
    EXPECT_EQ(Content(damaged), u"ab");
}

struct KeystrokeCase {
    bool Ctrl;
    bool Alt;
    bool Shift;
    std::u16string_view Name;
    std::u16string_view Expected;
};

TEST(StepContentTest, KeystrokeShowsModifiersInFixedOrder) {
    const KeystrokeCase cases[] = {
        {false, false, false, u"Enter", u"<Enter>"},
        {true, false, false, u"C", u"<Ctrl+C>"},
        {false, true, false, u"F4", u"<Alt+F4>"},
        {false, false, true, u"Tab", u"<Shift+Tab>"},
        {true, true, false, u"Delete", u"<Ctrl+Alt+Delete>"},
        {true, false, true, u"A", u"<Ctrl+Shift+A>"},
        {false, true, true, u"X", u"<Alt+Shift+X>"},
        {true, true, true, u"X", u"<Ctrl+Alt+Shift+X>"},
        {false, false, false, u"", u"<>"},
    };
    for (const KeystrokeCase& c : cases) {
        // The virtual key is the same in every case, so only the name and the three modifier flags
        // shape the text.
        EXPECT_EQ(Content(TKeyInfo::MakeKeystroke(0x41, c.Name, c.Ctrl, c.Alt, c.Shift, 0)), c.Expected);
    }
}

TEST(StepContentTest, AnyNonZeroModifierByteCounts) {
    TKeyInfo step = TKeyInfo::MakeKeystroke(0x41, u"A", false, false, false, 0);
    // The modifier fields are bytes, and values other than 1, such as 2 and 0xFF, still switch
    // their prefix on.
    step.ItemInfo.Ctrl = 2;
    step.ItemInfo.Shift = 0xFF;
    EXPECT_EQ(Content(step), u"<Ctrl+Shift+A>");
}

TEST(StepContentTest, KeyNameEndsAtTerminatorOrAfter24Units) {
    const std::u16string full24 = u"ABCDEFGHIJKLMNOPQRSTUVWX";
    // A name that fills all 24 units has no terminator, so reading must stop at the field's end.
    ASSERT_EQ(full24.size(), kKeyNameUnits);
    TKeyInfo whole = TKeyInfo::MakeKeystroke(0x41, full24, true, false, false, 0);
    // Whatever follows the name in the record must not leak into it.
    whole.ItemInfo.MouseKey = 'Z';
    EXPECT_EQ(Content(whole), u"<Ctrl+" + full24 + u">");

    TKeyInfo withTail = TKeyInfo::MakeKeystroke(0x41, u"Ab", false, false, false, 0);
    // Units after the terminator at index 2 are ignored, so only "Ab" shows.
    withTail.ItemInfo.KeyName[3] = u'X';
    withTail.ItemInfo.KeyName[4] = u'Y';
    EXPECT_EQ(Content(withTail), u"<Ab>");
}

struct MouseCase {
    std::uint8_t MouseKey;
    std::int32_t X;
    std::int32_t Y;
    std::u16string_view Expected;
};

TEST(StepContentTest, MouseStepShowsKindAndPosition) {
    const MouseCase cases[] = {
        {kMouseLeftClick, 100, 200, u"<Left Click(X=100; Y=200)>"},
        {kMouseLeftDoubleClick, 0, 0, u"<Left Double Click(X=0; Y=0)>"},
        {kMouseRightClick, -5, -1920, u"<Right Click(X=-5; Y=-1920)>"},
        {kMouseRightDoubleClick, 3839, 2159, u"<Right Double Click(X=3839; Y=2159)>"},
        {kMouseMove, INT_MIN, INT_MAX, u"<Mouse Move(X=-2147483648; Y=2147483647)>"},
    };
    for (const MouseCase& c : cases) {
        EXPECT_EQ(Content(TKeyInfo::MakeMouse(c.MouseKey, c.X, c.Y, 0)), c.Expected);
    }
}

TEST(StepContentTest, MouseKindOutsideTheNamesShowsNoName) {
    // Kinds 0, 6 and 255 lie outside the five names, so only the position is shown.
    for (const std::uint8_t mouseKey : {0, 6, 255}) {
        EXPECT_EQ(Content(TKeyInfo::MakeMouse(mouseKey, 1, 2, 0)), u"<(X=1; Y=2)>") << int{mouseKey};
    }
}

TEST(StepContentTest, OtherCategoriesShowNothing) {
    // The step carries text, a key name, modifiers and a mouse kind all at once, and none of them
    // may show under these categories.
    for (const std::int32_t category : {0, 2, 3, 4, 5, 8, -1, INT_MAX}) {
        TKeyInfo step = TKeyInfo::MakeKeystroke(0x41, u"A", true, true, true, 0);
        step.TextPChar = u"text";
        step.ItemInfo.TextLen = 4;
        step.ItemInfo.MouseKey = kMouseLeftClick;
        step.ItemInfo.Category = category;
        EXPECT_EQ(Content(step), u"") << category;
    }
}

}  // namespace
}  // namespace norvane
