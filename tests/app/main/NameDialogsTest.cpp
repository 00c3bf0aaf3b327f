// The new folder and rename dialogs under Wine: the length limits of their name boxes, the name check with its
// messages, the focus and selection it leaves, their texts and size, and a screenshot of each.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DialogTestSupport.h"
#include "Screenshot.h"
#include "app/main/NameDialogs.h"
#include "core/DataTree.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "kit/WindowDpi.h"

namespace norvane {
namespace {

using kit::ModalResult;
using kit::testing::HostWindow;
using testing::Click;
using testing::MessageBoxRecorder;
using testing::ShowWithSteps;
using testing::TextOf;

// Clears the box first so that the typed text replaces any starting name, such as the node's
// caption in the rename box. It then types the text key by key, because an edit's length limit
// holds back typed input but not text set with SetWindowTextW.
void Retype(const kit::Edit& edit, const std::wstring& text) {
    SetWindowTextW(edit.Handle(), L"");
    testing::Type(edit.Handle(), text);
}

// The selection of the edit: [start, end).
std::pair<DWORD, DWORD> Selection(const kit::Edit& edit) {
    // EM_GETSEL writes the selection through both pointers. They start at zero so that a send
    // which fails reads as an empty selection at 0.
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

void Screenshot(const kit::Dialog& dialog, const std::wstring& stem) {
    // The DPI goes into the file name so that captures at different densities don't overwrite each
    // other. For example, the stem rename at 144 DPI gives rename_144.png.
    const std::wstring name = stem + L"_" + std::to_wstring(kit::DpiOf(dialog.Handle())) + L".png";
    EXPECT_TRUE(e2e::SaveScreenshot((testing::ScreenshotFolder() / name).wstring()));
}

// Each test gets a fresh tree: root_ holds the folders Work and Été, and Work holds the texts
// Hello and Bye. Every name case below is checked against these names.
class NameDialogsTest : public ::testing::Test {
  protected:
    NameDialogsTest() {
        // Keeps the appended Work item so that its two texts can be added under it.
        DataItem& work = root_.Append(MakeFolder(u"Work", u"", kDefaultListWidth, 24));
        // With Été as a folder, typing été in the new folder dialog is accepted, so case is folded
        // only for ASCII letters when names are compared.
        root_.Append(MakeFolder(u"\u00c9t\u00e9", u"", kDefaultListWidth, 24));
        work.Append(MakeText(u"Hello", u"", 24));
        work.Append(MakeText(u"Bye", u"", 24));
    }

    HostWindow owner_;
    DataItem root_;
    // These are the strings for an empty table. The cases point into it, so a message is compared
    // with the exact text the dialog shows by default.
    const SharedStrings shared_ = ComputeLanguageStrings(StringTable{}).Shared;
};

TEST_F(NameDialogsTest, NamesAreCheckedWithTheirMessagesFocusAndSelection) {
    struct Case {
        const char* Name;
        bool Rename;  // the text "Hello" of Work, else a new folder
        std::wstring Typed;
        const std::u16string* Message;  // null: accepted
        bool SelectedAll;
    };
    // HELLO is accepted because a rename does not clash with the node's own name. A trailing space
    // is kept as part of the name, so Work with a space does not clash. Work is accepted as a
    // text's name because the folder Work is not a sibling of Hello.
    const Case cases[] = {
        {"empty folder name", false, L"", &shared_.The_name_cannot_be_empty_Str, false},
        {"a folder's name in other ASCII case", false, L"wORK", &shared_.The_name_already_exists_Str, true},
        {"a non-ASCII letter in other case", false, L"\u00e9t\u00e9", nullptr, false},
        {"a trailing space", false, L"Work ", nullptr, false},
        {"a text keeps its own name in other case", true, L"HELLO", nullptr, false},
        {"a text takes a sibling's name", true, L"bye", &shared_.The_name_already_exists_Str, true},
        {"a text takes a folder's name", true, L"Work", nullptr, false},
        {"an emptied text name", true, L"", &shared_.The_name_cannot_be_empty_Str, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<NameDialog> dialog;
        if (c.Rename) {
            // root_.ChildAt(0).ChildAt(0) is the text Hello inside Work, so a rename is checked
            // against Work's children, Hello and Bye. The new folder dialog is checked against the
            // children of root_, which are Work and Été.
            dialog = std::make_unique<TFmRename>(owner_.Handle(), root_.ChildAt(0).ChildAt(0));
        } else {
            dialog = std::make_unique<TFmNewFolder>(owner_.Handle(), root_);
        }
        // A recorder made for each case captures only the message boxes shown by this dialog.
        MessageBoxRecorder boxes;
        HWND focusAfter = nullptr;
        std::pair<DWORD, DWORD> selectionAfter;
        // The steps are: type the name, press Ok, then record the focus and selection and press
        // Cancel. Ok ends the dialog on an accepted name, while a refused name leaves it open
        // under the message, so only the last step can give Cancel.
        const ModalResult result =
            ShowWithSteps(*dialog, {[&] { Retype(*dialog->EditName, c.Typed); }, [&] { Click(*dialog->BtnOk); },
                                    [&] {
                                        focusAfter = GetFocus();
                                        selectionAfter = Selection(*dialog->EditName);
                                        Click(*dialog->BtnCancel);
                                    }});
        if (c.Message == nullptr) {
            EXPECT_EQ(result, ModalResult::Ok);
            EXPECT_TRUE(boxes.Boxes.empty());
            // The wide characters are copied one by one into char16_t, which is enough for these
            // names, since each is a single UTF-16 unit.
            EXPECT_EQ(dialog->Name(), std::u16string(c.Typed.begin(), c.Typed.end()));
            continue;
        }
        EXPECT_EQ(result, ModalResult::Cancel) << "the dialog stayed open after the message";
        ASSERT_EQ(boxes.Boxes.size(), 1u);
        EXPECT_EQ(boxes.Boxes[0].Text, std::wstring(c.Message->begin(), c.Message->end()));
        EXPECT_EQ(boxes.Boxes[0].Caption, L"Information");
        // Only the icon bits of the flags are compared, so other style bits, such as the buttons,
        // don't affect the check.
        EXPECT_EQ(boxes.Boxes[0].Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_EQ(focusAfter, dialog->EditName->Handle());
        // The selection is checked only for a duplicate name, where the whole typed name must be
        // selected for retyping. With an empty name there is nothing to select.
        if (c.SelectedAll) {
            EXPECT_EQ(selectionAfter, (std::pair<DWORD, DWORD>{0, static_cast<DWORD>(c.Typed.size())}));
        }
    }
}

TEST_F(NameDialogsTest, NewFolderTakes30CharactersAndRename200) {
    TFmNewFolder newFolder(owner_.Handle(), root_);
    newFolder.EnsureCreated();
    Retype(*newFolder.EditName, std::wstring(31, L'n'));
    EXPECT_EQ(TextOf(newFolder.EditName->Handle()), std::wstring(30, L'n'));

    // The caption must be set before the dialog is built, because the rename box takes its
    // starting text from the node. At 31 characters it is already longer than the new folder limit
    // of 30.
    root_.ChildAt(0).Caption = std::u16string(31, u'r');
    TFmRename rename(owner_.Handle(), root_.ChildAt(0));
    rename.EnsureCreated();
    EXPECT_EQ(TextOf(rename.EditName->Handle()), std::wstring(31, L'r')) << "the box starts with the node's name";
    Retype(*rename.EditName, std::wstring(201, L'r'));
    EXPECT_EQ(TextOf(rename.EditName->Handle()), std::wstring(200, L'r'));
}

// The expected client area of 294 by 114 units goes through kit::Scale at the dialog's own DPI, so
// the test holds at any density.
TEST_F(NameDialogsTest, TextsSizeAndScreenshots) {
    TFmNewFolder newFolder(owner_.Handle(), root_);
    TFmRename rename(owner_.Handle(), root_.ChildAt(0));
    LanguageStrings strings = ComputeLanguageStrings(StringTable{});
    strings.Rename.Caption = u"Renommer";
    // The strings are applied before EnsureCreated, so the caption given here must still reach the
    // window created later.
    rename.ApplyStrings(strings);
    // Both dialogs derive from NameDialog, so the same size, label and button checks cover both.
    for (NameDialog* dialog : {static_cast<NameDialog*>(&newFolder), static_cast<NameDialog*>(&rename)}) {
        dialog->EnsureCreated();
        const UINT dpi = kit::DpiOf(dialog->Handle());
        RECT client{};
        GetClientRect(dialog->Handle(), &client);
        EXPECT_EQ(client.right, kit::Scale(294, dpi));
        EXPECT_EQ(client.bottom, kit::Scale(114, dpi));
        EXPECT_EQ(dialog->LabelName->Text(), L"Name:");
        EXPECT_EQ(TextOf(dialog->BtnOk->Handle()), L"Ok");
        EXPECT_EQ(TextOf(dialog->BtnCancel->Handle()), L"Cancel");
    }
    EXPECT_EQ(TextOf(newFolder.Handle()), L"New Folder");
    EXPECT_EQ(TextOf(rename.Handle()), L"Renommer");

    // The new folder box is filled before the capture so that the screenshot shows text in it. The
    // rename box already shows the node's name, Work.
    ShowWithSteps(newFolder, {[&] { Retype(*newFolder.EditName, L"Letters"); },
                              [&] { Screenshot(newFolder, L"new_folder"); }, [&] { Click(*newFolder.BtnCancel); }});
    ShowWithSteps(rename, {[&] { Screenshot(rename, L"rename"); }, [&] { Click(*rename.BtnCancel); }});
}

}  // namespace
}  // namespace norvane
