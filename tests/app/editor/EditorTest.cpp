// The text editor under Wine: composing a text through the step dialogs, the rows and the text info they make,
// editing a keystroke, the popup menu's commands and the Delete key, the name checks, leaving with and without
// changes, and screenshots.
#include "app/editor/TFmNewText.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "KitTestSupport.h"
#include "app/editor/TFmAddText.h"
#include "app/editor/TFmKey.h"
#include "core/BuiltInStrings.h"
#include "core/DataTree.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

using kit::ModalResult;
using kit::testing::HostWindow;
using testing::Click;
using testing::FindShown;
using testing::MessageBoxRecorder;
using testing::ShowWithSteps;
using testing::TextOf;

// Copies each UTF-16 code unit into a wchar_t, so texts from the string tables compare directly
// with window captions and list view cells.
std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

// Every test starts with a folder holding two texts, Greeting and Signature, against which the
// name checks look for duplicates.
class EditorTest : public ::testing::Test {
  protected:
    EditorTest() {
        Folder->Append(MakeText(u"Greeting", u"", 0));
        Folder->Append(MakeText(u"Signature", u"", 0));
    }

    // The calling order of "New Text...".
    std::unique_ptr<TFmNewText> NewText() {
        // ApplyStrings comes before GetFileName because the proposed name is built from the
        // table's word for a text: Text (1) here, and the other table's word in
        // TextsComeFromTheStringTable.
        auto editor = std::make_unique<TFmNewText>(Owner.Handle(), nullptr, Values);
        editor->ParentMenu = Folder.get();
        editor->ApplyStrings(Strings);
        editor->SetName(editor->GetFileName());
        return editor;
    }

    // The calling order of "Edit...", for the folder's first text.
    std::unique_ptr<TFmNewText> EditText(const KeyInfoList& steps) {
        // The steps go in as the first text's stored hint, so the editor loads them through
        // Base64ToListView just as it would load a saved text. FMenuItem marks that text as the
        // one being edited.
        DataItem& text = Folder->ChildAt(0);
        text.Hint = EncodeTextInfo(steps);
        auto editor = std::make_unique<TFmNewText>(Owner.Handle(), nullptr, Values);
        editor->FMenuItem = &text;
        editor->ParentMenu = Folder.get();
        editor->SetName(text.Caption);
        editor->Base64ToListView(text.Hint, Strings);
        editor->IsEdit = true;
        editor->ApplyStrings(Strings);
        return editor;
    }

    // The four columns, in order: step number, kind, content and waiting time.
    static std::vector<std::wstring> RowTexts(const TFmNewText& editor, int row) {
        std::vector<std::wstring> cells;
        for (int column = 0; column < 4; ++column) {
            cells.push_back(editor.ListView1->Cell(row, column));
        }
        return cells;
    }

    HostWindow Owner;
    Settings Values;
    // An empty table gives the default texts the assertions expect, such as New Text and Add
    // Text...; TextsComeFromTheStringTable switches to the built-in table to compare.
    LanguageStrings Strings = ComputeLanguageStrings(StringTable{});
    std::unique_ptr<DataItem> Folder = MakeFolder(u"My Texts 1", u"", kDefaultListWidth, 0);
};

TEST_F(EditorTest, ATextComposedThroughTheStepDialogsIsExactlyItsRows) {
    // The Tab and Enter rows take this waiting time, 30, since no dialog asks for it. The key
    // dialog later changes the setting to 0.
    Values.KeyWaitingTime = 30;
    const auto editor = NewText();
    EXPECT_EQ(editor->Name(), u"Text (1)");
    EXPECT_EQ(TextOf(editor->Handle()), L"New Text");
    // ShowWithSteps runs each lambda in turn while the editor is modal. The last lambda presses OK
    // and so ends the loop.
    const ModalResult result =
        ShowWithSteps(*editor, {[&] { Click(*editor->BtnAddText); },
                                [&] {
                                    TFmAddText* dialog = FindShown<TFmAddText>();
                                    ASSERT_NE(dialog, nullptr);
                                    testing::Type(dialog->MemoText->Handle(), L"Kind regards,");
                                    testing::Retype(dialog->WaitingTimeBox->SpinEditWaitingTime, L"250");
                                    Click(*dialog->BtnOk);
                                },
                                [&] { Click(*editor->BtnTab); }, [&] { Click(*editor->BtnEnter); },
                                [&] { Click(*editor->BtnOtherKey); },
                                [&] {
                                    TFmKey* dialog = FindShown<TFmKey>();
                                    ASSERT_NE(dialog, nullptr);
                                    // Ctrl on, waiting time 0, then a click on the V key gives the
                                    // fourth row: <Ctrl+V> with 0.
                                    Click(*dialog->CheckBoxCtrl);
                                    testing::Retype(dialog->WaitingTimeBox->SpinEditWaitingTime, L"0");
                                    testing::ClickKey(*dialog, testing::KeyOf(*dialog, 'V'));
                                },
                                [&] { EXPECT_TRUE(testing::SaveScreenshotOf(editor->Handle(), "editor_rows")); },
                                [&] { Click(*editor->BtnOk); }});
    ASSERT_EQ(result, ModalResult::Ok);

    ASSERT_EQ(editor->ListView1->RowCount(), 4);
    EXPECT_EQ(RowTexts(*editor, 0), (std::vector<std::wstring>{L"1", L"Text", L"Kind regards,", L"250"}));
    EXPECT_EQ(RowTexts(*editor, 1), (std::vector<std::wstring>{L"2", L"Keystroke", L"<Tab>", L"30"}));
    EXPECT_EQ(RowTexts(*editor, 2), (std::vector<std::wstring>{L"3", L"Keystroke", L"<Enter>", L"30"}));
    EXPECT_EQ(RowTexts(*editor, 3), (std::vector<std::wstring>{L"4", L"Keystroke", L"<Ctrl+V>", L"0"}));
    // The row added last stays selected, here the fourth at index 3.
    EXPECT_EQ(editor->ListView1->SelectedIndex(), 3);

    // The first flag of MakeKeystroke is Ctrl, matching the box ticked in the key dialog.
    const KeyInfoList expected{TKeyInfo::MakeText(u"Kind regards,", 250),
                               TKeyInfo::MakeKeystroke(9, u"Tab", false, false, false, 30),
                               TKeyInfo::MakeKeystroke(13, u"Enter", false, false, false, 30),
                               TKeyInfo::MakeKeystroke('V', u"V", true, false, false, 0)};
    EXPECT_EQ(editor->TextInfoBase64(), EncodeTextInfo(expected));
    const DecodedTextInfo decoded = DecodeTextInfo(editor->TextInfoBase64());
    ASSERT_EQ(decoded.Steps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // memcmp compares every byte of each TItemInfo, padding and fields no row shows included,
        // so the encoding must round-trip exactly.
        EXPECT_EQ(std::memcmp(&decoded.Steps[i].ItemInfo, &expected[i].ItemInfo, sizeof(TItemInfo)), 0) << i;
        EXPECT_EQ(decoded.Steps[i].TextPChar, expected[i].TextPChar) << i;
    }
    // Each dialog remembered its waiting time for the next step of its kind.
    EXPECT_EQ(Values.TextWaitingTime, 250);
    EXPECT_EQ(Values.KeyWaitingTime, 0);
}

TEST_F(EditorTest, EditingAKeystrokeHighlightsItsKeysAndTakesTheNumericPadCode) {
    // The setting says 100, but the dialog must show the step's own 77.
    Values.KeyWaitingTime = 100;
    const auto editor =
        EditText({TKeyInfo::MakeText(u"a", 10), TKeyInfo::MakeKeystroke(16, u"Shift", true, false, false, 77)});
    EXPECT_EQ(TextOf(editor->Handle()), L"Edit");
    // Loading selects the last row, so kMnEdit below opens the Shift step.
    EXPECT_EQ(editor->Steps().Selected(), 1);
    std::vector<int> highlighted;
    bool ctrlChecked = false;
    int waitingTime = 0;
    const ModalResult result =
        ShowWithSteps(*editor, {[&] { editor->RunMenuCommand(TFmNewText::kMnEdit); },
                                [&] {
                                    TFmKey* dialog = FindShown<TFmKey>();
                                    ASSERT_NE(dialog, nullptr);
                                    // Two buttons carry the tag 16 and both light up, which gives
                                    // the expected {16, 16}.
                                    for (const KeyButton* button : dialog->KeyButtons) {
                                        if (button->Highlighted()) {
                                            highlighted.push_back(button->Tag());
                                        }
                                    }
                                    ctrlChecked = dialog->CheckBoxCtrl->Checked();
                                    waitingTime = dialog->WaitingTime();
                                    EXPECT_TRUE(testing::SaveScreenshotOf(dialog->Handle(), "step_key_shift"));
                                    // 97 is the numeric pad's 1 (VK_NUMPAD1). The step stores 97
                                    // while its name and row show plain 1, and Ctrl stays ticked
                                    // from the step being edited.
                                    testing::ClickKey(*dialog, testing::KeyOf(*dialog, 97));
                                },
                                [&] { Click(*editor->BtnOk); }});
    ASSERT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(highlighted, (std::vector<int>{16, 16}));
    EXPECT_TRUE(ctrlChecked);
    EXPECT_EQ(waitingTime, 77);
    // <Ctrl+1> with 77 shows the keystroke was replaced while its Ctrl flag and waiting time
    // carried over.
    EXPECT_EQ(RowTexts(*editor, 1), (std::vector<std::wstring>{L"2", L"Keystroke", L"<Ctrl+1>", L"77"}));
    const DecodedTextInfo decoded = DecodeTextInfo(editor->TextInfoBase64());
    ASSERT_EQ(decoded.Steps.size(), 2u);
    EXPECT_EQ(decoded.Steps[1].ItemInfo.KeyValue, 97);
    EXPECT_EQ(std::u16string_view(decoded.Steps[1].ItemInfo.KeyName), u"1");
    EXPECT_EQ(Values.KeyWaitingTime, 77);
}

TEST_F(EditorTest, EditingATextStepRewritesItsRowInPlace) {
    const auto editor =
        EditText({TKeyInfo::MakeText(u"first", 10), TKeyInfo::MakeKeystroke(9, u"Tab", false, false, false, 5)});
    // The window must exist before Select can mark row 0, which the double-click below then opens.
    editor->EnsureCreated();
    editor->ListView1->Select(0);
    // The double-click lands at (20, 30) in the list view's client area, on the selected first
    // row, and opens the text dialog filled with that step.
    const ModalResult result = ShowWithSteps(
        *editor, {[&] { SendMessageW(editor->ListView1->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 30)); },
                  [&] {
                      TFmAddText* dialog = FindShown<TFmAddText>();
                      ASSERT_NE(dialog, nullptr);
                      EXPECT_EQ(dialog->Text(), u"first");
                      EXPECT_EQ(dialog->WaitingTime(), 10);
                      SetWindowTextW(dialog->MemoText->Handle(), L"second\r\nline");
                      Click(*dialog->BtnOk);
                  },
                  [&] { Click(*editor->BtnOk); }});
    ASSERT_EQ(result, ModalResult::Ok);
    // Still two rows: the step was rewritten, not added.
    EXPECT_EQ(editor->ListView1->RowCount(), 2);
    EXPECT_EQ(editor->Steps().Row(0).Step.Text(), u"second\r\nline");
    // 12 code units: six for second, two for the CR LF pair and four for line.
    EXPECT_EQ(editor->Steps().Row(0).Step.ItemInfo.TextLen, 12);
    EXPECT_EQ(editor->ListView1->Cell(1, 2), L"<Tab>");
}

TEST_F(EditorTest, MenuCommandsAndTheDeleteKeyFollowTheSelection) {
    const auto editor = EditText({TKeyInfo::MakeText(u"1", 1), TKeyInfo::MakeText(u"2", 2), TKeyInfo::MakeText(u"3", 3),
                                  TKeyInfo::MakeText(u"4", 4), TKeyInfo::MakeText(u"5", 5)});
    const auto contents = [&] {
        std::wstring shown;
        for (int row = 0; row < editor->ListView1->RowCount(); ++row) {
            shown += editor->ListView1->Cell(row, 0) + L":" + editor->ListView1->Cell(row, 2) + L" ";
        }
        return shown;
    };
    // After five steps load, the last one, index 4, is selected. Move Down is therefore off, and
    // running it anyway leaves the order alone.
    EXPECT_EQ(editor->ListView1->SelectedIndex(), 4);
    EXPECT_FALSE(editor->MenuStates().MoveDown);
    editor->RunMenuCommand(TFmNewText::kMnMoveDown);
    EXPECT_EQ(contents(), L"1:1 2:2 3:3 4:4 5:5 ");

    editor->ListView1->Select(1);
    EXPECT_EQ(editor->Steps().Selected(), 1);
    // Moving row 1 up swaps the first two contents while the numbers in column 0 stay in order.
    // The selection follows the moved row to index 0, where Move Up is off.
    editor->RunMenuCommand(TFmNewText::kMnMoveUp);
    EXPECT_EQ(contents(), L"1:2 2:1 3:3 4:4 5:5 ");
    EXPECT_EQ(editor->ListView1->SelectedIndex(), 0);
    EXPECT_FALSE(editor->MenuStates().MoveUp);

    editor->ListView1->Select(1);
    // Delete on row 1 removes the step with content 1 and keeps the selection at index 1, now the
    // following step.
    SendMessageW(editor->ListView1->Handle(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(contents(), L"1:2 2:3 3:4 4:5 ");
    EXPECT_EQ(editor->ListView1->SelectedIndex(), 1);

    editor->ListView1->Select(3);
    // Deleting the last row moves the selection to the new last row, index 2.
    editor->RunMenuCommand(TFmNewText::kMnDelete);
    EXPECT_EQ(contents(), L"1:2 2:3 3:4 ");
    EXPECT_EQ(editor->ListView1->SelectedIndex(), 2);

    editor->RunMenuCommand(TFmNewText::kMnDeleteAll);
    EXPECT_EQ(editor->ListView1->RowCount(), 0);
    // With no rows left every menu entry is in its default state, and the Delete key is ignored.
    EXPECT_EQ(editor->MenuStates(), StepMenuStates{});
    SendMessageW(editor->ListView1->Handle(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(editor->ListView1->RowCount(), 0);
}

TEST_F(EditorTest, ANewRowIsSelectedAndScrolledIntoView) {
    KeyInfoList steps;
    // Sixty steps overflow the list, so whether row 59 is visible depends on the scrolling.
    for (int i = 0; i < 60; ++i) {
        steps.push_back(TKeyInfo::MakeText(u"step", i));
    }
    const auto editor = EditText(steps);
    EXPECT_TRUE(editor->ListView1->IsRowVisible(59));
    editor->ListView1->Select(0);
    EXPECT_FALSE(editor->ListView1->IsRowVisible(59));
    // Tab goes in right after the selected row 0, and every later number moves up by one: row 2
    // shows 3 and row 60 shows 61.
    Click(*editor->BtnTab);
    EXPECT_EQ(editor->ListView1->SelectedIndex(), 1);
    EXPECT_EQ(editor->ListView1->Cell(1, 2), L"<Tab>");
    EXPECT_EQ(editor->ListView1->Cell(2, 0), L"3");
    EXPECT_EQ(editor->ListView1->Cell(60, 0), L"61");
    // Selecting the last row and adding Enter appends at index 61, which must scroll into view.
    editor->ListView1->Select(60);
    Click(*editor->BtnEnter);
    EXPECT_EQ(editor->ListView1->SelectedIndex(), 61);
    EXPECT_TRUE(editor->ListView1->IsRowVisible(61));
}

TEST_F(EditorTest, AStepOfAnUnknownCategoryStaysAReadOnlyRowAndIsWrittenBack) {
    // Category 12 is none the editor makes. MouseX 9 is a field no row shows, so the comparison at
    // the end proves the step is written back untouched.
    TKeyInfo unknown;
    unknown.ItemInfo.Category = 12;
    unknown.ItemInfo.WaitingTime = 300;
    unknown.ItemInfo.MouseX = 9;
    const KeyInfoList steps{TKeyInfo::MakeText(u"a", 1), unknown, TKeyInfo::MakeText(u"b", 2)};
    const auto editor = EditText(steps);
    // The row shows the category number as the kind, no content, and the waiting time 300.
    EXPECT_EQ(RowTexts(*editor, 1), (std::vector<std::wstring>{L"2", L"12", L"", L"300"}));
    editor->ListView1->Select(1);
    // Nothing opens: the step is not one the editor makes.
    editor->RunMenuCommand(TFmNewText::kMnEdit);
    const ModalResult result = ShowWithSteps(*editor, {[&] { Click(*editor->BtnOk); }});
    ASSERT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(editor->TextInfoBase64(), EncodeTextInfo(steps));
}

TEST_F(EditorTest, TheNameIsCheckedBeforeOkAndTheFocusGoesBackToIt) {
    const auto editor = NewText();
    MessageBoxRecorder boxes;
    std::vector<HWND> focus;
    std::vector<DWORD> selection;
    const ModalResult result = ShowWithSteps(
        *editor,
        {[&] {
             // The first recording is taken before any message, to check the focus and selection
             // the editor opens with.
             focus.push_back(GetFocus());
             selection.push_back(static_cast<DWORD>(SendMessageW(editor->EditName->Handle(), EM_GETSEL, 0, 0)));
             // An empty name brings the first message.
             editor->SetName(u"");
             Click(*editor->BtnOk);
             focus.push_back(GetFocus());
         },
         [&] {
             // SIGNATURE differs from Signature only in letter case, so the duplicate check
             // ignores case. The caret is collapsed first, to show that the whole name is selected
             // again after the message.
             editor->SetName(u"SIGNATURE");
             SendMessageW(editor->EditName->Handle(), EM_SETSEL, 0, 0);
             Click(*editor->BtnOk);
             focus.push_back(GetFocus());
             selection.push_back(static_cast<DWORD>(SendMessageW(editor->EditName->Handle(), EM_GETSEL, 0, 0)));
         },
         [&] {
             // A name of only spaces is not empty, so OK goes through and ends the loop.
             editor->SetName(u"   ");
             Click(*editor->BtnOk);
         }});
    ASSERT_EQ(result, ModalResult::Ok);
    ASSERT_EQ(boxes.Boxes.size(), 2u);
    EXPECT_EQ(boxes.Boxes[0].Text, L"The name cannot be empty.");
    EXPECT_EQ(boxes.Boxes[1].Text, L"The name already exists.");
    for (const auto& box : boxes.Boxes) {
        EXPECT_EQ(box.Caption, L"Information");
        EXPECT_EQ(box.Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    }
    // The name box has the focus from the start with its whole text selected, and again after each message.
    ASSERT_EQ(focus.size(), 3u);
    for (const HWND window : focus) {
        EXPECT_EQ(window, editor->EditName->Handle());
    }
    // EM_GETSEL gives the start in the low word and the end in the high word: 0 to 8 spans Text
    // (1), and 0 to 9 spans SIGNATURE.
    EXPECT_EQ(selection[0], static_cast<DWORD>(MAKELONG(0, 8)));
    EXPECT_EQ(selection[1], static_cast<DWORD>(MAKELONG(0, 9)));
    EXPECT_EQ(editor->Name(), u"   ");
    // An empty step list is a text too.
    EXPECT_EQ(editor->TextInfoBase64(), EncodeTextInfo({}));
}

TEST_F(EditorTest, ItsOwnNameInOtherLetterCaseIsAccepted) {
    // The first text is Greeting, so its own name in other letter case is no duplicate.
    const auto editor = EditText({});
    const ModalResult result = ShowWithSteps(*editor, {[&] {
        editor->SetName(u"gREETING");
        Click(*editor->BtnOk);
    }});
    EXPECT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(editor->Name(), u"gREETING");
}

TEST_F(EditorTest, LeavingAsksOnlyWhenSomethingChanged) {
    {
        MessageBoxRecorder boxes;
        const auto editor = NewText();
        // Nothing changed, so Cancel closes without a question.
        EXPECT_EQ(ShowWithSteps(*editor, {[&] { Click(*editor->BtnCancel); }}), ModalResult::Cancel);
        EXPECT_TRUE(boxes.Boxes.empty());
    }
    {
        // The first question is answered No and the second Yes.
        MessageBoxRecorder boxes({IDNO, IDYES});
        const auto editor = NewText();
        bool stillOpen = false;
        // Adding Tab is a change. The No answer keeps the editor open; WM_CLOSE then asks again,
        // and the Yes answer ends it with Cancel.
        const ModalResult result =
            ShowWithSteps(*editor, {[&] { Click(*editor->BtnTab); }, [&] { Click(*editor->BtnCancel); },
                                    [&] { stillOpen = editor->IsShowingModal(); },
                                    [&] { SendMessageW(editor->Handle(), WM_CLOSE, 0, 0); }});
        EXPECT_EQ(result, ModalResult::Cancel);
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(boxes.Boxes.size(), 2u);
        EXPECT_EQ(boxes.Boxes[0].Text, L"Discard the changes to this text?");
        EXPECT_EQ(boxes.Boxes[0].Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
    }
    {
        MessageBoxRecorder boxes({IDYES});
        const auto editor = NewText();
        // Typing in the name box counts as a change too, so Cancel asks once.
        const ModalResult result = ShowWithSteps(
            *editor, {[&] { testing::Type(editor->EditName->Handle(), L"x"); }, [&] { Click(*editor->BtnCancel); }});
        EXPECT_EQ(result, ModalResult::Cancel);
        EXPECT_EQ(boxes.Boxes.size(), 1u);
    }
}

TEST_F(EditorTest, FunctionKeysForwardedToTheEditorChangeNothing) {
    const auto editor = EditText({TKeyInfo::MakeText(u"a", 1)});
    const ModalResult result =
        ShowWithSteps(*editor, {[&] {
                                    // Key-down messages carry a repeat count of 1. Key-up messages
                                    // also set bits 30 and 31, the previous state and the
                                    // transition, as the system does.
                                    for (WPARAM key = VK_F1; key <= VK_F12; ++key) {
                                        PostMessageW(editor->Handle(), WM_KEYDOWN, key, 1);
                                        PostMessageW(editor->Handle(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
                                    }
                                },
                                [&] { Click(*editor->BtnOk); }});
    EXPECT_EQ(result, ModalResult::Ok);
    // The text step is unchanged, and the function keys added no step.
    EXPECT_EQ(editor->TextInfoBase64(), EncodeTextInfo(KeyInfoList{TKeyInfo::MakeText(u"a", 1)}));
}

TEST_F(EditorTest, TextsComeFromTheStringTable) {
    const auto editor = NewText();
    EXPECT_EQ(TextOf(editor->BtnAddText->Handle()), L"Add Text...");
    EXPECT_EQ(TextOf(editor->BtnOtherKey->Handle()), L"Other Key...");
    EXPECT_EQ(TextOf(editor->BtnRightDoubleClick->Handle()), L"Right Double Click");
    EXPECT_EQ(editor->LabelName->Text(), L"Name:");
    LVCOLUMNW column{};
    wchar_t caption[64]{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = caption;
    column.cchTextMax = 64;
    // Column 3 is the waiting time; its header text and right alignment are read back from the
    // list view.
    SendMessageW(editor->ListView1->Handle(), LVM_GETCOLUMNW, 3, reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(std::wstring(caption), L"Waiting Time(msec):");
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);

    LanguageStrings chinese = ComputeLanguageStrings(BuiltInTable());
    // Base64ToListView applies the given strings as well as loading the steps. The caption, the
    // kind column and the proposed name therefore all switch to the other table, and the caption
    // is NewCaption since this editor is not editing.
    editor->Base64ToListView(EncodeTextInfo(KeyInfoList{TKeyInfo::MakeText(u"a", 1)}), chinese);
    EXPECT_EQ(TextOf(editor->Handle()), Wide(chinese.TextEditor.NewCaption));
    EXPECT_EQ(editor->ListView1->Cell(0, 1), Wide(chinese.TextEditor.TextStr));
    EXPECT_EQ(editor->GetFileName(), chinese.TextEditor.TextStr + u" (1)");
}

// The entries of the popup menu that shows, as "caption:enabled" lines; the menu is closed afterwards.
std::vector<std::wstring> ReadAndCloseOpenMenu() {
    std::vector<std::wstring> entries;
    // #32768 is the system's class for popup menu windows. When none is open the menu handle is
    // null, and the list stays empty.
    const HWND menuWindow = FindWindowW(L"#32768", nullptr);
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
        wchar_t caption[64]{};
        GetMenuStringW(menu, static_cast<UINT>(i), caption, 64, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        entries.push_back(
            (state & MF_SEPARATOR) != 0 ? L"-" : std::wstring(caption) + ((state & MF_GRAYED) != 0 ? L":off" : L":on"));
    }
    // EndMenu closes the menu, ending its modal loop.
    EndMenu();
    return entries;
}

TEST_F(EditorTest, ThePopupMenuShowsTheEntriesEnabledForTheSelection) {
    const auto editor = EditText({TKeyInfo::MakeText(u"1", 1), TKeyInfo::MakeText(u"2", 2)});
    std::vector<std::wstring> lastRow;
    std::vector<std::wstring> noRow;
    const auto popUp = [&](std::vector<std::wstring>& entries) {
        // The one-shot fires 300 ms later, inside the menu loop that WM_CONTEXTMENU starts, reads
        // the entries and closes the menu.
        const kit::testing::OneShot read(300, [&] { entries = ReadAndCloseOpenMenu(); });
        RECT list{};
        GetWindowRect(editor->ListView1->Handle(), &list);
        // The point is in screen coordinates, 40 pixels into the list view.
        SendMessageW(editor->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(editor->ListView1->Handle()),
                     MAKELPARAM(list.left + 40, list.top + 40));
    };
    // One step: the steps' timers would otherwise run inside the menu's own loop.
    const ModalResult result = ShowWithSteps(*editor, {[&] {
        popUp(lastRow);
        // An index of -1 clears the selection.
        editor->ListView1->Select(-1);
        popUp(noRow);
        editor->EndModal(ModalResult::Cancel);
    }});
    EXPECT_EQ(result, ModalResult::Cancel);
    // With the last of two rows selected, Move Up is on and Move Down off. With none selected,
    // only Delete All stays on.
    EXPECT_EQ(lastRow, (std::vector<std::wstring>{L"Move Up:on", L"Move Down:off", L"-", L"Edit...:on", L"-",
                                                  L"Delete:on", L"Delete All:on"}));
    EXPECT_EQ(noRow, (std::vector<std::wstring>{L"Move Up:off", L"Move Down:off", L"-", L"Edit...:off", L"-",
                                                L"Delete:off", L"Delete All:on"}));
}

TEST_F(EditorTest, ScreenshotWithRows) {
    // Steps of every kind, mouse steps included, so the screenshot shows each form of row.
    const auto editor = EditText({TKeyInfo::MakeText(u"Dear Sir or Madam,", 100),
                                  TKeyInfo::MakeKeystroke(13, u"Enter", false, false, false, 100),
                                  TKeyInfo::MakeKeystroke('S', u"S", true, false, true, 20),
                                  TKeyInfo::MakeMouse(1, 100, 200, 500), TKeyInfo::MakeMouse(4, 1919, 1079, 1)});
    bool saved = false;
    // The empty first step lets one timer round pass before the screenshot is taken.
    const ModalResult result = ShowWithSteps(*editor, {[] {},
                                                       [&] {
                                                           saved =
                                                               testing::SaveScreenshotOf(editor->Handle(), "editor");
                                                           editor->EndModal(ModalResult::Cancel);
                                                       }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_TRUE(saved);

    // The built-in table's texts must fit the same places.
    editor->ApplyStrings(ComputeLanguageStrings(BuiltInTable()));
    saved = false;
    ShowWithSteps(*editor, {[] {},
                            [&] {
                                saved = testing::SaveScreenshotOf(editor->Handle(), "editor_builtin");
                                editor->EndModal(ModalResult::Cancel);
                            }});
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace norvane
