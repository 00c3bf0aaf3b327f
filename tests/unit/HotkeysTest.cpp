// Hotkey candidates, the chosen list, folder binding against a model of the system's hotkey table, pressed
// combinations, and the choice models of the two hotkey dialogs.
#include "core/Hotkeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "SystemHotkeys.h"
#include "core/ShortCut.h"

namespace norvane {
namespace {

using test::SystemHotkeys;

// Each UTF-16 unit becomes one char, which is enough to keep the ASCII texts of these tests
// readable in failure messages.
std::string Narrow(std::u16string_view text) {
    return {text.begin(), text.end()};
}

// Maps each text to its code and collects them in a set, so expected registrations compare
// directly with the system model's code sets.
std::set<std::uint16_t> Codes(std::initializer_list<std::u16string_view> texts) {
    std::set<std::uint16_t> codes;
    for (const std::u16string_view text : texts) {
        codes.insert(TextToShortCut(text));
    }
    return codes;
}

// A folder of `count` texts whose ShortCut holds a stale value, as after binding another folder.
std::unique_ptr<DataItem> FolderWithTexts(std::size_t count) {
    auto folder = MakeFolder(u"Folder", u"", kDefaultListWidth, 0);
    for (std::size_t i = 0; i < count; ++i) {
        folder->Append(MakeText(u"Text", u"", 0)).ShortCut = 0x7FFF;
    }
    return folder;
}

// The hotkey text of every text node, "" for none.
std::vector<std::u16string> BoundTexts(const DataItem& folder) {
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < folder.Count(); ++i) {
        texts.push_back(ShortCutToText(folder.ChildAt(i).ShortCut));
    }
    return texts;
}

// Each of the twelve plain F-keys is closed by ';', the form ParseHotkeyList needs before it
// accepts an entry; the default checks write the list back in exactly this form.
constexpr std::u16string_view kDefaultList = u"F1;F2;F3;F4;F5;F6;F7;F8;F9;F10;F11;F12;";

TEST(HotkeysTest, CandidatesAreTheSeventyTwoTextsInTheirFixedOrder) {
    const std::vector<std::u16string>& candidates = HotkeyCandidates();
    // The expected layout by index is 0–11 plain F1–F12, 12–23 the Ctrl F-keys, 24–35 the Shift
    // F-keys, 36–61 Ctrl+A to Ctrl+Z and 62–71 Ctrl+0 to Ctrl+9; the spots below pin the ends of
    // each block.
    ASSERT_EQ(candidates.size(), 72u);
    const std::pair<std::size_t, std::u16string_view> spots[] = {
        {0, u"F1"},         {9, u"F10"},     {11, u"F12"},    {12, u"Ctrl+F1"}, {23, u"Ctrl+F12"}, {24, u"Shift+F1"},
        {35, u"Shift+F12"}, {36, u"Ctrl+A"}, {61, u"Ctrl+Z"}, {62, u"Ctrl+0"},  {71, u"Ctrl+9"},
    };
    for (const auto& [index, text] : spots) {
        EXPECT_EQ(candidates[index], text) << index;
    }
    // Every candidate must map to a nonzero code that turns back into the same text, and no two
    // may share a code, so two texts can never claim one combination.
    std::set<std::uint16_t> codes;
    for (const std::u16string& candidate : candidates) {
        const std::uint16_t code = TextToShortCut(candidate);
        EXPECT_NE(code, 0) << Narrow(candidate);
        EXPECT_EQ(ShortCutToText(code), candidate);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), candidates.size());
}

TEST(HotkeysTest, ParseHotkeyListKeepsCandidatesEndedBySemicolonAsWritten) {
    struct Case {
        std::u16string_view List;
        ActiveHotkeys Expected;
    };
    // An entry is kept only when ';' closes it and it equals a candidate ignoring case. It keeps
    // the spelling it was written in, its place in the list and its duplicates. Spaces around an
    // entry make it no candidate, so in the mixed case only Ctrl+F5 survives.
    const Case cases[] = {
        {kDefaultList, {u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12"}},
        {u"F3;F1;", {u"F3", u"F1"}},
        // Alt+F1 is no candidate; F2 lacks its ';'.
        {u"F1;Alt+F1;F2", {u"F1"}},
        {u"f1;CTRL+a;shift+F12;", {u"f1", u"CTRL+a", u"shift+F12"}},
        {u"F1;F1;f1;", {u"F1", u"F1", u"f1"}},
        {u"", {}},
        {u";;;", {}},
        {u"F1", {}},
        {u" F1;F2 ;None;Ctrl+Shift+F1;F13;Ctrl+F5;", {u"Ctrl+F5"}},
        {u"Ctrl+9;Ctrl+0;", {u"Ctrl+9", u"Ctrl+0"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseHotkeyList(c.List), c.Expected) << Narrow(c.List);
    }
}

TEST(HotkeysTest, TextsWithoutACodeNeverReachTheSystem) {
    SystemHotkeys system;
    // "None" and "" have no code, so these calls fail before they reach the system model, and
    // Calls stays at zero.
    EXPECT_FALSE(RegisterHotkeyText(system, u"None"));
    EXPECT_FALSE(RegisterHotkeyText(system, u""));
    EXPECT_FALSE(UnregisterHotkeyText(system, u"None"));
    EXPECT_EQ(system.Calls, 0);

    // The text is matched through its code, so "ctrl+f5" registers Ctrl+F5. A second registration
    // of the same combination reports failure, and so does a second release.
    EXPECT_TRUE(RegisterHotkeyText(system, u"ctrl+f5"));
    EXPECT_EQ(system.Ours, Codes({u"Ctrl+F5"}));
    EXPECT_FALSE(RegisterHotkeyText(system, u"Ctrl+F5"));
    EXPECT_TRUE(UnregisterHotkeyText(system, u"Ctrl+F5"));
    EXPECT_FALSE(UnregisterHotkeyText(system, u"Ctrl+F5"));
    EXPECT_TRUE(system.Ours.empty());

    system.Ours = Codes({u"F1", u"F3"});
    // The bulk release skips texts without a code and releases F1 once despite the duplicate. F2
    // is ignored because it was never registered.
    UnregisterHotkeyTexts(system, {u"F1", u"F2", u"None", u"F1"});
    EXPECT_EQ(system.Ours, Codes({u"F3"}));
}

TEST(HotkeysTest, AssignFolderHotkeysBindsTextsToTheFirstFreeCombinations) {
    struct Case {
        const char* Name;
        std::u16string_view List;
        std::u16string_view ShowHide;
        // The show/hide hotkey was registered before the folder was selected.
        bool ShowHideRegistered;
        bool Enable;
        std::set<std::uint16_t> Others;
        std::size_t TextCount;
        std::vector<std::u16string> Bound;
        std::set<std::uint16_t> Registered;
    };
    // Texts take the list's combinations in list order. A combination another program holds is
    // skipped, and so are the show/hide hotkey and a duplicate entry; texts left over get no
    // hotkey. With hotkeys off every text is cleared and the list's combinations are released,
    // including the show/hide hotkey when it is among them. A show/hide hotkey outside the list
    // stays registered.
    const Case cases[] = {
        {"defaults", kDefaultList, u"None", false, true, {}, 3, {u"F1", u"F2", u"F3"}, Codes({u"F1", u"F2", u"F3"})},
        {"another program holds F2",
         kDefaultList,
         u"None",
         false,
         true,
         Codes({u"F2"}),
         3,
         {u"F1", u"F3", u"F4"},
         Codes({u"F1", u"F3", u"F4"})},
        {"show/hide hotkey F1",
         kDefaultList,
         u"F1",
         true,
         true,
         {},
         3,
         {u"F2", u"F3", u"F4"},
         Codes({u"F1", u"F2", u"F3", u"F4"})},
        {"show/hide hotkey F1 that did not register before",
         kDefaultList,
         u"F1",
         false,
         true,
         {},
         2,
         {u"F2", u"F3"},
         Codes({u"F1", u"F2", u"F3"})},
        {"more texts than combinations",
         kDefaultList,
         u"None",
         false,
         true,
         {},
         15,
         {u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12", u"", u"", u""},
         Codes({u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12"})},
        {"list order decides", u"F3;F1;", u"None", false, true, {}, 2, {u"F3", u"F1"}, Codes({u"F3", u"F1"})},
        {"skipped entries", u"F1;Alt+F1;F2", u"None", false, true, {}, 2, {u"F1", u""}, Codes({u"F1"})},
        {"duplicates", u"F1;F1;F2;", u"None", false, true, {}, 3, {u"F1", u"F2", u""}, Codes({u"F1", u"F2"})},
        {"an empty folder", kDefaultList, u"None", false, true, {}, 0, {}, {}},
        {"hotkeys off", kDefaultList, u"None", false, false, {}, 3, {u"", u"", u""}, {}},
        {"hotkeys off free a show/hide hotkey among the active ones",
         kDefaultList,
         u"F1",
         true,
         false,
         {},
         3,
         {u"", u"", u""},
         {}},
        {"hotkeys off keep a show/hide hotkey outside the active ones",
         kDefaultList,
         u"Ctrl+F1",
         true,
         false,
         {},
         3,
         {u"", u"", u""},
         Codes({u"Ctrl+F1"})},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh system model, so registrations from one case cannot leak into the
        // next.
        SystemHotkeys system;
        system.Others = c.Others;
        // Both show/hide F1 cases end with F1 registered, whether or not it was registered before
        // the folder was bound.
        if (c.ShowHideRegistered) {
            ASSERT_TRUE(RegisterHotkeyText(system, c.ShowHide)) << c.Name;
        }
        const auto folder = FolderWithTexts(c.TextCount);
        AssignFolderHotkeys(system, *folder, ParseHotkeyList(c.List), c.ShowHide, c.Enable);
        EXPECT_EQ(BoundTexts(*folder), c.Bound) << c.Name;
        EXPECT_EQ(system.Ours, c.Registered) << c.Name;
    }
}

TEST(HotkeysTest, AFolderOfAnySizeAsksTheSystemOncePerEntry) {
    // Another program holds F2 and the show/hide hotkey F5 is among the entries: every entry is still offered
    // once, and the texts past the last entry cost no call.
    for (const std::size_t count : {std::size_t{3}, std::size_t{5000}}) {
        SCOPED_TRACE(count);
        SystemHotkeys system;
        system.Others = Codes({u"F2"});
        const ActiveHotkeys active = ParseHotkeyList(kDefaultList);
        const auto folder = FolderWithTexts(count);
        AssignFolderHotkeys(system, *folder, active, u"F5", true);
        // The assertion amounts to total calls being at most twice the entry count, 24 here. This
        // must hold for 5000 texts just as for 3.
        const int registrations = system.Calls - static_cast<int>(active.size());
        EXPECT_LE(registrations, static_cast<int>(active.size()));
        const std::vector<std::u16string> bound = BoundTexts(*folder);
        // F2 is skipped because the other program holds it and F5 because it is the show/hide
        // hotkey. That leaves ten combinations, taken in order by the first ten texts.
        const std::vector<std::u16string> expected = {u"F1", u"F3", u"F4",  u"F6",  u"F7",
                                                      u"F8", u"F9", u"F10", u"F11", u"F12"};
        for (std::size_t i = 0; i < count; ++i) {
            // ASSERT stops at the first mismatch, so a failure with 5000 texts prints one line
            // rather than thousands.
            ASSERT_EQ(bound[i], i < expected.size() ? expected[i] : u"") << i;
        }
    }
}

TEST(HotkeysTest, SelectingAnotherFolderMovesTheCombinations) {
    SystemHotkeys system;
    const ActiveHotkeys active = ParseHotkeyList(kDefaultList);
    const auto first = FolderWithTexts(3);
    const auto second = FolderWithTexts(2);

    // Binding the second folder gives up F3, which the first folder held, because only F1 and F2
    // remain ours afterwards.
    AssignFolderHotkeys(system, *first, active, u"None", true);
    AssignFolderHotkeys(system, *second, active, u"None", true);
    EXPECT_EQ(BoundTexts(*second), (std::vector<std::u16string>{u"F1", u"F2"}));
    EXPECT_EQ(system.Ours, Codes({u"F1", u"F2"}));

    // Re-selecting the same folder binds the same combinations again.
    AssignFolderHotkeys(system, *second, active, u"None", true);
    EXPECT_EQ(BoundTexts(*second), (std::vector<std::u16string>{u"F1", u"F2"}));
    EXPECT_EQ(system.Ours, Codes({u"F1", u"F2"}));
}

TEST(HotkeysTest, APressedCombinationDecidesWhatHappens) {
    struct Case {
        unsigned Modifiers;
        std::uint8_t Key;
        bool EditorOpen;
        std::u16string_view ShowHide;
        HotkeyAction Action;
        std::u16string_view Text;
        std::uint16_t Code;
    };
    // In the table the key sits in the low byte. Ctrl adds 0x4000, Shift 0x2000 and Alt 0x8000, so
    // Ctrl+Shift+F1 is 0x6070.
    constexpr unsigned kCtrlShift = kModControl | kModShift;
    // The show/hide text must match exactly, case included, which is why "ctrl+a" does not toggle.
    // A bare F-key goes to an open editor. Any other combination with a code plays, and a key with
    // no code does nothing.
    const Case cases[] = {
        {0, 0x74, false, u"None", HotkeyAction::PlayText, u"F5", 0x0074},
        {kModControl, 0x74, false, u"None", HotkeyAction::PlayText, u"Ctrl+F5", 0x4074},
        {kModShift, 0x7B, false, u"None", HotkeyAction::PlayText, u"Shift+F12", 0x207B},
        {kModControl, 0x41, false, u"None", HotkeyAction::PlayText, u"Ctrl+A", 0x4041},
        {kModControl, 0x30, false, u"None", HotkeyAction::PlayText, u"Ctrl+0", 0x4030},
        {kModAlt, 0x79, false, u"None", HotkeyAction::PlayText, u"Alt+F10", 0x8079},
        // A bare F-key goes to an open editor; with a modifier it still plays.
        {0, 0x74, true, u"None", HotkeyAction::ForwardToEditor, u"F5", 0x0074},
        {kModControl, 0x74, true, u"None", HotkeyAction::PlayText, u"Ctrl+F5", 0x4074},
        {kModShift, 0x70, true, u"None", HotkeyAction::PlayText, u"Shift+F1", 0x2070},
        {0, 0x41, true, u"None", HotkeyAction::PlayText, u"A", 0x0041},
        // The show/hide hotkey, compared as text, comes before the editor: a bare F-key still toggles the window
        // while the editor is open, and the other bare F-keys still go to the editor.
        {0, 0x70, false, u"F1", HotkeyAction::ToggleWindow, u"F1", 0x0070},
        {kModShift, 0x75, false, u"Shift+F6", HotkeyAction::ToggleWindow, u"Shift+F6", 0x2075},
        {0, 0x70, true, u"F1", HotkeyAction::ToggleWindow, u"F1", 0x0070},
        {0, 0x71, true, u"F1", HotkeyAction::ForwardToEditor, u"F2", 0x0071},
        {kModControl, 0x70, true, u"Ctrl+F1", HotkeyAction::ToggleWindow, u"Ctrl+F1", 0x4070},
        {kModControl, 0x41, false, u"ctrl+a", HotkeyAction::PlayText, u"Ctrl+A", 0x4041},
        // Ctrl comes before Shift here, unlike ShortCutToText.
        {kCtrlShift, 0x70, false, u"Ctrl+Shift+F1", HotkeyAction::ToggleWindow, u"Ctrl+Shift+F1", 0x6070},
        {kCtrlShift, 0x70, false, u"Shift+Ctrl+F1", HotkeyAction::PlayText, u"Ctrl+Shift+F1", 0x6070},
        // A key without a name of ours has no code, so it cannot pick a text.
        {kModControl, 0x20, false, u"None", HotkeyAction::Nothing, u"Ctrl+ ", 0},
    };
    for (const Case& c : cases) {
        const HotkeyPress press = DecideHotkeyPress(c.Modifiers, c.Key, c.EditorOpen, c.ShowHide);
        const std::string name = Narrow(c.Text) + (c.EditorOpen ? " (editor open)" : "");
        EXPECT_EQ(press.Action, c.Action) << name;
        EXPECT_EQ(press.Text, c.Text) << name;
        EXPECT_EQ(press.Code, c.Code) << name;
    }
}

TEST(HotkeysTest, FindTextByShortCutTakesTheFirstMatchAndNeverAnUnboundText) {
    auto folder = FolderWithTexts(4);
    // Two texts share 0x0070 and one text has code 0, so the test can check both the first-match
    // rule and that code 0 never matches.
    const std::uint16_t codes[] = {0x0070, 0, 0x0071, 0x0070};
    for (std::size_t i = 0; i < 4; ++i) {
        folder->ChildAt(i).ShortCut = codes[i];
    }
    EXPECT_EQ(FindTextByShortCut(folder.get(), 0x0070), &folder->ChildAt(0));
    EXPECT_EQ(FindTextByShortCut(folder.get(), 0x0071), &folder->ChildAt(2));
    EXPECT_EQ(FindTextByShortCut(folder.get(), 0), nullptr);
    EXPECT_EQ(FindTextByShortCut(folder.get(), 0x0072), nullptr);
    // A null folder is accepted and finds nothing.
    EXPECT_EQ(FindTextByShortCut(nullptr, 0x0070), nullptr);
}

TEST(HotkeysTest, ChecksStartFromTheActiveListIgnoringCaseAndWriteCandidateSpelling) {
    // Checks built from the default list equal the default selection. The Default button is
    // therefore disabled, and the list written back matches the constant exactly.
    const HotkeyChecks defaults(ParseHotkeyList(kDefaultList));
    EXPECT_FALSE(defaults.DefaultEnabled());
    EXPECT_EQ(defaults.HotkeyList(), kDefaultList);

    // Case is ignored, the duplicate F3 collapses into one check, and Alt+F1, which is no
    // candidate, is dropped. The list is written in candidate spelling and candidate order, so F3
    // at index 2 comes before Ctrl+A at 36.
    const HotkeyChecks own({u"ctrl+a", u"f3", u"F3", u"Alt+F1"});
    ASSERT_EQ(own.Count(), 72u);
    for (std::size_t line = 0; line < own.Count(); ++line) {
        EXPECT_EQ(own.Checked(line), line == 2 || line == 36) << line;
    }
    EXPECT_TRUE(own.DefaultEnabled());
    EXPECT_EQ(own.HotkeyList(), u"F3;Ctrl+A;");
    EXPECT_THROW((void)own.Checked(72), std::out_of_range);
}

TEST(HotkeysTest, DefaultIsEnabledExactlyWhileTheChecksDifferFromTheFirstTwelve) {
    // DefaultEnabled is true exactly when the checks differ from the first kDefaultHotkeyCount
    // lines. No checks, an extra line checked, or one of the twelve cleared all count as
    // different.
    HotkeyChecks checks(ActiveHotkeys{});
    EXPECT_TRUE(checks.DefaultEnabled());
    EXPECT_EQ(checks.HotkeyList(), u"");
    for (std::size_t line = 0; line < kDefaultHotkeyCount; ++line) {
        checks.SetChecked(line, true);
    }
    EXPECT_FALSE(checks.DefaultEnabled());
    checks.SetChecked(12, true);
    EXPECT_TRUE(checks.DefaultEnabled());
    checks.SetChecked(12, false);
    checks.SetChecked(0, false);
    EXPECT_TRUE(checks.DefaultEnabled());
    EXPECT_THROW(checks.SetChecked(72, true), std::out_of_range);

    checks.SelectAll();
    EXPECT_TRUE(checks.DefaultEnabled());
    // Selecting all writes a list that parses back to every candidate, in candidate order.
    EXPECT_EQ(ParseHotkeyList(checks.HotkeyList()), HotkeyCandidates());
    checks.UnselectAll();
    EXPECT_TRUE(checks.DefaultEnabled());
    EXPECT_EQ(checks.HotkeyList(), u"");
    checks.SetChecked(40, true);
    checks.SelectDefault();
    EXPECT_FALSE(checks.DefaultEnabled());
    EXPECT_EQ(checks.HotkeyList(), kDefaultList);
}

TEST(HotkeysTest, TheShowHideDialogMarksTheCurrentChoice) {
    const std::vector<std::u16string> choices = ShowHideHotkeyChoices();
    // The choices run from F1, through Ctrl+F1 at 12, to Shift+F12 at 35. kShowHideNoneIndex, one
    // past the last choice, stands for no hotkey.
    ASSERT_EQ(choices.size(), kShowHideNoneIndex);
    EXPECT_EQ(choices.front(), u"F1");
    EXPECT_EQ(choices[12], u"Ctrl+F1");
    EXPECT_EQ(choices.back(), u"Shift+F12");

    struct Case {
        std::u16string_view ShowHide;
        std::u16string_view None;
        std::optional<std::size_t> Expected;
    };
    // An offered combination matches only when spelled exactly as its button. The stored "None",
    // the none text passed in, and an empty text all give kShowHideNoneIndex. Anything else gives
    // no choice.
    const Case cases[] = {
        {u"F1", u"None", 0},
        {u"Ctrl+F5", u"None", 16},
        {u"Shift+F12", u"None", 35},
        {u"None", u"None", kShowHideNoneIndex},
        {u"\u65e0", u"\u65e0", kShowHideNoneIndex},
        // The stored default "None" under another language's table still means no hotkey.
        {u"None", u"\u65e0", kShowHideNoneIndex},
        {u"", u"None", kShowHideNoneIndex},
        // A combination the dialog does not offer, or not spelled as its button.
        {u"Ctrl+A", u"None", std::nullopt},
        {u"f1", u"None", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrentShowHideChoice(c.ShowHide, c.None), c.Expected) << Narrow(c.ShowHide);
    }
}

}  // namespace
}  // namespace norvane
