// Tests for the text editor's step list: where new rows go, renumbering, moving, deleting, the menu states, the
// default name, the name checks and the rows as a text info, steps of unknown categories included.
#include "core/TextEditorModel.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DataTree.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

// Category captions and mouse action captions the rows are written with; the tests below compare
// row text against these exact strings.
const StepRowNames kNames{
    u"Text", u"Keystroke", u"Mouse",
    MouseKindNames{u"Left Click", u"Left Double Click", u"Right Click", u"Right Double Click", u"Mouse Move"}};

// A text step whose text names it, so a row can be told apart by its Content.
TKeyInfo Step(std::u16string_view name) {
    // The waiting time of 100 is not checked by any test that uses this helper.
    return TKeyInfo::MakeText(name, 100);
}

// Rows named "1" .. "count", the last one selected.
TextEditorModel RowsNamed(int count) {
    // Rows are added with no selection set first, so each one goes to the end and then becomes the
    // selection.
    TextEditorModel model;
    for (int i = 1; i <= count; ++i) {
        // IndexCaption is zero-based in, one-based out: IndexCaption(0) is "1", so row i holds the
        // caption it shows in Shown.
        model.AddStep(Step(TextEditorModel::IndexCaption(i - 1)), kNames);
    }
    return model;
}

// Each row as "Index:Content".
std::vector<std::u16string> Shown(const TextEditorModel& model) {
    std::vector<std::u16string> rows;
    for (int i = 0; i < model.RowCount(); ++i) {
        // Pairing the index caption with the content shows both the order of the steps and the
        // renumbering after each change.
        rows.push_back(TextEditorModel::IndexCaption(i) + u":" + model.Row(i).Content);
    }
    return rows;
}

// Four rows "1".."4": selecting 1 puts the new row at index 2, shown "3:new", and the old "3" and
// "4" move down to 4 and 5; with no selection (-1), or the last row selected, it goes to the end.
TEST(TextEditorModelTest, ANewRowGoesDirectlyAfterTheSelectionOrAtTheEnd) {
    struct Case {
        int Selected;  // -1: none
        std::vector<std::u16string> Expected;
    };
    const Case cases[] = {
        {1, {u"1:1", u"2:2", u"3:new", u"4:3", u"5:4"}}, {2, {u"1:1", u"2:2", u"3:3", u"4:new", u"5:4"}},
        {3, {u"1:1", u"2:2", u"3:3", u"4:4", u"5:new"}}, {-1, {u"1:1", u"2:2", u"3:3", u"4:4", u"5:new"}},
        {0, {u"1:1", u"2:new", u"3:2", u"4:3", u"5:4"}},
    };
    for (const Case& c : cases) {
        TextEditorModel model = RowsNamed(4);
        model.Select(c.Selected);
        const int at = model.AddStep(Step(u"new"), kNames);
        EXPECT_EQ(Shown(model), c.Expected) << "selected " << c.Selected;
        // AddStep returns the index it inserted at, and that row becomes the selection.
        EXPECT_EQ(model.Selected(), at);
        EXPECT_EQ(model.Row(at).Content, u"new");
    }
}

// The keystroke has Ctrl and Shift but not Alt, so only those two modifiers show, in the order
// Ctrl, then Shift; the mouse kind 1 shows as the first mouse caption, with its coordinates; the
// waiting time of INT32_MAX is shown in full.
TEST(TextEditorModelTest, RowsShowCategoryContentAndWaitingTime) {
    TextEditorModel model;
    model.AddStep(TKeyInfo::MakeText(u"Kind regards", 250), kNames);
    model.AddStep(TKeyInfo::MakeKeystroke(65, u"A", true, false, true, 0), kNames);
    model.AddStep(TKeyInfo::MakeMouse(1, 100, 200, 2147483647), kNames);
    const struct {
        std::u16string Category, Content, Waiting;
    } expected[] = {{u"Text", u"Kind regards", u"250"},
                    {u"Keystroke", u"<Ctrl+Shift+A>", u"0"},
                    {u"Mouse", u"<Left Click(X=100; Y=200)>", u"2147483647"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(model.Row(i).CategoryName, expected[i].Category);
        EXPECT_EQ(model.Row(i).Content, expected[i].Content);
        EXPECT_EQ(model.Row(i).WaitingTime, expected[i].Waiting);
        EXPECT_TRUE(model.Row(i).Editable);
    }
}

// The category caption is copied into the row when it is written; later captions change only rows
// that are added or rewritten with them.
TEST(TextEditorModelTest, ARowKeepsTheCategoryNameItWasWrittenWith) {
    TextEditorModel model;
    model.AddStep(Step(u"a"), kNames);
    StepRowNames chinese = kNames;
    chinese.TextStr = u"\u6587\u672c";
    model.AddStep(Step(u"b"), chinese);
    EXPECT_EQ(model.Row(0).CategoryName, u"Text");
    EXPECT_EQ(model.Row(1).CategoryName, u"\u6587\u672c");
    // Rewriting row 0 with the other captions gives it the new category text, even though the step
    // is of the same category.
    model.RewriteRow(0, Step(u"c"), chinese);
    EXPECT_EQ(model.Row(0).CategoryName, u"\u6587\u672c");
}

TEST(TextEditorModelTest, RewritingReplacesTheRowInPlaceAndSelectsIt) {
    TextEditorModel model = RowsNamed(3);
    // Only row 1 changes; the rows around it keep their place and their numbers.
    model.RewriteRow(1, TKeyInfo::MakeKeystroke(9, u"Tab", false, false, false, 40), kNames);
    EXPECT_EQ(Shown(model), (std::vector<std::u16string>{u"1:1", u"2:<Tab>", u"3:3"}));
    EXPECT_EQ(model.Row(1).WaitingTime, u"40");
    EXPECT_EQ(model.Selected(), 1);
}

// With five rows, deleting the last (index 4) selects the new last, index 3; deleting index 1 or 0
// keeps that index selected, which now holds the row that followed.
TEST(TextEditorModelTest, DeleteSelectsTheRowNowAtThatPlaceOrTheNewLast) {
    struct Case {
        int Selected;
        std::vector<std::u16string> Expected;
        int SelectedAfter;
    };
    const Case cases[] = {
        {4, {u"1:1", u"2:2", u"3:3", u"4:4"}, 3},
        {1, {u"1:1", u"2:3", u"3:4", u"4:5"}, 1},
        {0, {u"1:2", u"2:3", u"3:4", u"4:5"}, 0},
    };
    for (const Case& c : cases) {
        TextEditorModel model = RowsNamed(5);
        model.Select(c.Selected);
        EXPECT_TRUE(model.Delete());
        EXPECT_EQ(Shown(model), c.Expected) << "deleted " << c.Selected;
        EXPECT_EQ(model.Selected(), c.SelectedAfter) << "deleted " << c.Selected;
    }

    TextEditorModel one = RowsNamed(1);
    // Deleting the only row leaves no selection (-1), and with nothing selected Delete returns
    // false.
    EXPECT_TRUE(one.Delete());
    EXPECT_EQ(one.RowCount(), 0);
    EXPECT_EQ(one.Selected(), -1);
    one.Select(-1);
    EXPECT_FALSE(one.Delete());

    TextEditorModel unselected = RowsNamed(3);
    unselected.Select(-1);
    // Delete with no selection removes nothing, even when rows exist.
    EXPECT_FALSE(unselected.Delete());
    EXPECT_EQ(unselected.RowCount(), 3);
}

TEST(TextEditorModelTest, MoveExchangesStepsAndKeepsTheMovedStepSelected) {
    TextEditorModel model = RowsNamed(3);
    model.Select(1);
    // MoveUp swaps rows 1 and 0; the selection follows the moved step to 0, and from 0 a further
    // MoveUp returns false and changes nothing.
    EXPECT_TRUE(model.MoveUp());
    EXPECT_EQ(Shown(model), (std::vector<std::u16string>{u"1:2", u"2:1", u"3:3"}));
    EXPECT_EQ(model.Selected(), 0);
    EXPECT_FALSE(model.MoveUp());
    EXPECT_EQ(model.Selected(), 0);

    model.Select(1);
    // MoveDown from 1 swaps with row 2, so the step "1", moved up earlier, ends last and stays
    // selected; from the last row MoveDown returns false and the rows stay as they are.
    EXPECT_TRUE(model.MoveDown());
    EXPECT_EQ(Shown(model), (std::vector<std::u16string>{u"1:2", u"2:3", u"3:1"}));
    EXPECT_EQ(model.Selected(), 2);
    EXPECT_FALSE(model.MoveDown());
    EXPECT_EQ(Shown(model), (std::vector<std::u16string>{u"1:2", u"2:3", u"3:1"}));

    model.Select(-1);
    // Neither move is possible without a selection.
    EXPECT_FALSE(model.MoveUp());
    EXPECT_FALSE(model.MoveDown());
}

TEST(TextEditorModelTest, MenuStatesFollowTheSelection) {
    struct Case {
        int Rows;
        int Selected;
        StepMenuStates Expected;
    };
    // DeleteAll needs only rows; Edit and Delete need a selection; MoveUp needs a selection above
    // row 0 and MoveDown one above the last row, so a single selected row enables neither move.
    const Case cases[] = {
        {0, -1, {}},
        {3, -1, {.DeleteAll = true}},
        {3, 0, {.MoveUp = false, .MoveDown = true, .Edit = true, .Delete = true, .DeleteAll = true}},
        {3, 1, {.MoveUp = true, .MoveDown = true, .Edit = true, .Delete = true, .DeleteAll = true}},
        {3, 2, {.MoveUp = true, .MoveDown = false, .Edit = true, .Delete = true, .DeleteAll = true}},
        {1, 0, {.MoveUp = false, .MoveDown = false, .Edit = true, .Delete = true, .DeleteAll = true}},
    };
    for (const Case& c : cases) {
        TextEditorModel model = RowsNamed(c.Rows);
        model.Select(c.Selected);
        EXPECT_EQ(model.MenuStates(), c.Expected) << c.Rows << " rows, selected " << c.Selected;
    }
    TextEditorModel model = RowsNamed(3);
    // After DeleteAll, every menu state is back to the empty default.
    model.DeleteAll();
    EXPECT_EQ(model.RowCount(), 0);
    EXPECT_EQ(model.MenuStates(), StepMenuStates{});
}

TEST(TextEditorModelTest, TheRowsRoundTripAsATextInfoAndTheLastRowIsSelected) {
    TextEditorModel model;
    model.AddStep(TKeyInfo::MakeText(u"Kind regards", 250), kNames);
    model.AddStep(TKeyInfo::MakeKeystroke(13, u"Enter", false, false, false, 0), kNames);
    model.AddStep(TKeyInfo::MakeMouse(3, -5, 1080, 7), kNames);
    const std::u16string textInfo = model.ToTextInfo();

    TextEditorModel loaded;
    // Loading rebuilds the rows from the text info alone and selects the last row, index 2 of
    // three.
    loaded.LoadTextInfo(textInfo, kNames);
    EXPECT_EQ(Shown(loaded), Shown(model));
    EXPECT_EQ(loaded.Selected(), 2);
    // Re-encoding what was loaded gives the same text, so a load followed by a save changes
    // nothing.
    EXPECT_EQ(loaded.ToTextInfo(), textInfo);
}

TEST(TextEditorModelTest, AnEmptyListIsATextInfoOfZeroSteps) {
    const TextEditorModel model;
    const DecodedTextInfo decoded = DecodeTextInfo(model.ToTextInfo());
    EXPECT_TRUE(decoded.Intact);
    EXPECT_EQ(decoded.Version, kTextInfoVersion);
    EXPECT_TRUE(decoded.Steps.empty());
    // An empty model encodes exactly as EncodeTextInfo of an empty list, a header announcing zero
    // steps, which decodes as intact.
    EXPECT_EQ(model.ToTextInfo(), EncodeTextInfo({}));

    TextEditorModel loaded = RowsNamed(2);
    // Loading replaces the rows rather than appending: the two earlier rows are gone and nothing
    // is selected.
    loaded.LoadTextInfo(model.ToTextInfo(), kNames);
    EXPECT_EQ(loaded.RowCount(), 0);
    EXPECT_EQ(loaded.Selected(), -1);
}

// Category 9 has no row caption, so the row shows the number as its category and no content, and
// it cannot be edited; its record and text must still reach the output unchanged.
TEST(TextEditorModelTest, AStepOfAnUnknownCategoryIsKeptInPlaceThroughLoadAndSave) {
    TKeyInfo unknown;
    unknown.ItemInfo.Category = 9;
    unknown.ItemInfo.Count = 3;
    unknown.ItemInfo.WaitingTime = 1234;
    unknown.ItemInfo.KeyValue = 77;
    unknown.ItemInfo.MouseX = 42;
    unknown.TextPChar = u"kept";
    unknown.ItemInfo.TextLen = 4;
    const KeyInfoList steps{TKeyInfo::MakeText(u"before", 10), unknown,
                            TKeyInfo::MakeKeystroke(9, u"Tab", false, false, false, 20)};
    const std::u16string original = EncodeTextInfo(steps);

    TextEditorModel model;
    model.LoadTextInfo(original, kNames);
    ASSERT_EQ(model.RowCount(), 3);
    EXPECT_FALSE(model.Row(1).Editable);
    EXPECT_EQ(model.Row(1).CategoryName, u"9");
    EXPECT_EQ(model.Row(1).Content, u"");
    EXPECT_EQ(model.Row(1).WaitingTime, u"1234");
    // Saving right after loading gives the original text back byte for byte.
    EXPECT_EQ(model.ToTextInfo(), original);

    // Editing around it leaves its record untouched and in its place relative to its neighbours.
    model.Select(0);
    // Row 0 is selected, so the new step goes to index 1 and the unknown step moves from index 1
    // to index 2.
    model.AddStep(Step(u"added"), kNames);
    const DecodedTextInfo decoded = DecodeTextInfo(model.ToTextInfo());
    ASSERT_EQ(decoded.Steps.size(), 4u);
    // memcmp compares every byte of the record, including fields no row shows, such as Count,
    // KeyValue and MouseX.
    EXPECT_EQ(std::memcmp(&decoded.Steps[2].ItemInfo, &unknown.ItemInfo, sizeof(TItemInfo)), 0);
    EXPECT_EQ(decoded.Steps[2].TextPChar, u"kept");
    EXPECT_EQ(decoded.Steps[1].Text(), u"added");
}

TEST(TextEditorModelTest, EditedStepsKeepWhatTheirDialogDoesNotSet) {
    TKeyInfo text = TKeyInfo::MakeText(u"old text", 10);
    text.ItemInfo.Count = 3;
    // Editing the text sets the new text, its TextLen (3 for "new") and the waiting time, while
    // Count stays 3.
    const TKeyInfo editedText = WithEditedText(text, u"new", 20);
    EXPECT_EQ(editedText.TextPChar, u"new");
    EXPECT_EQ(editedText.ItemInfo.TextLen, 3);
    EXPECT_EQ(editedText.ItemInfo.WaitingTime, 20);
    EXPECT_EQ(editedText.ItemInfo.Count, 3);

    TKeyInfo key = TKeyInfo::MakeKeystroke(16, u"Shift", true, true, false, 5);
    key.ItemInfo.Count = 2;
    // The edited keystroke must equal, byte for byte, a keystroke newly built from the same
    // values.
    const TKeyInfo editedKey = WithEditedKeystroke(key, 97, u"1", false, false, true, 0);
    const TKeyInfo expectedKey = TKeyInfo::MakeKeystroke(97, u"1", false, false, true, 0);
    EXPECT_EQ(std::memcmp(&editedKey.ItemInfo, &expectedKey.ItemInfo, sizeof(TItemInfo)), 0);

    TKeyInfo mouse = TKeyInfo::MakeMouse(kMouseRightDoubleClick, 1, 2, 30);
    mouse.ItemInfo.Count = 4;
    // Negative and large coordinates are stored as given; the record must equal one newly built
    // from the same kind, position and waiting time.
    const TKeyInfo editedMouse = WithEditedPosition(mouse, -1920, 1079, 40);
    const TKeyInfo expectedMouse = TKeyInfo::MakeMouse(kMouseRightDoubleClick, -1920, 1079, 40);
    EXPECT_EQ(std::memcmp(&editedMouse.ItemInfo, &expectedMouse.ItemInfo, sizeof(TItemInfo)), 0);
}

// A folder holding texts with the given captions.
std::unique_ptr<DataItem> FolderWith(const std::vector<std::u16string>& captions) {
    // The texts are appended as children of this folder, so the name checks below see exactly
    // these captions.
    auto folder = MakeFolder(u"My Texts 1", u"", kDefaultListWidth, 0);
    for (const std::u16string& caption : captions) {
        folder->Append(MakeText(caption, u"", 0));
    }
    return folder;
}

TEST(TextEditorModelTest, TheDefaultNameIsTheFirstNumberNoTextCarriesInAnyLetterCase) {
    struct Case {
        std::vector<std::u16string> Captions;
        std::u16string Expected;
    };
    // A number counts as taken only for a caption that is "Text (n)" exactly, apart from letter
    // case: "Text", "Text(1)" and "Text (1) " leave (1) free. The lowest free number wins, so with
    // 1 and 3 taken the result is (2).
    const Case cases[] = {
        {{}, u"Text (1)"},
        {{u"Text (1)", u"text (2)"}, u"Text (3)"},
        {{u"TEXT (1)", u"Text (3)"}, u"Text (2)"},
        {{u"Text", u"Text(1)", u"Text (1) "}, u"Text (1)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultTextName(FolderWith(c.Captions).get(), u"Text"), c.Expected);
    }
    // With no folder there are no captions to avoid, so the first number is used.
    EXPECT_EQ(DefaultTextName(nullptr, u"Text"), u"Text (1)");
    // Only ASCII letters fold: a Cyrillic capital is another caption.
    EXPECT_EQ(DefaultTextName(FolderWith({u"\u0422ext (1)"}).get(), u"\u0442ext"), u"\u0442ext (1)");
}

TEST(TextEditorModelTest, NameChecksRefuseEmptyAndTakenNamesInOrder) {
    const auto folder = FolderWith({u"Greeting", u"Signature"});
    const DataItem* greeting = &folder->ChildAt(0);
    struct Case {
        std::u16string Name;
        const DataItem* Edited;
        TextNameCheck Expected;
    };
    // Emptiness is checked before the taken names, so "" is Empty even for an edited text. The
    // edited text may keep its own name in any letter case, but the same name for a new text is
    // taken. Names are not trimmed, so "   " and " Greeting" are accepted.
    const Case cases[] = {
        {u"", nullptr, TextNameCheck::Empty},
        {u"", greeting, TextNameCheck::Empty},
        {u"signature", nullptr, TextNameCheck::AlreadyExists},
        {u"SIGNATURE", greeting, TextNameCheck::AlreadyExists},
        {u"Greeting", greeting, TextNameCheck::Accepted},
        {u"gREETING", greeting, TextNameCheck::Accepted},
        {u"Greeting", nullptr, TextNameCheck::AlreadyExists},
        {u"   ", nullptr, TextNameCheck::Accepted},
        {u" Greeting", nullptr, TextNameCheck::Accepted},
        {u"Farewell", nullptr, TextNameCheck::Accepted},
    };
    for (const Case& c : cases) {
        // The name is narrowed unit by unit to a std::string; this is only the failure message,
        // and every name here is ASCII.
        EXPECT_EQ(CheckTextName(c.Name, folder.get(), c.Edited), c.Expected)
            << std::string(c.Name.begin(), c.Name.end());
    }
    // With no folder no name can be taken, so any name that is not empty is accepted.
    EXPECT_EQ(CheckTextName(u"x", nullptr, nullptr), TextNameCheck::Accepted);
}

}  // namespace
}  // namespace norvane
