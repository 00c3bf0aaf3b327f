// The change password dialog under Wine: the current password box, upper-case input and its limit, the shared
// Show Password box, the checks of Ok with their message boxes, and the new password it hands back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "Screenshot.h"
#include "app/security/TFmChangePswd.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "kit/WindowDpi.h"

namespace norvane {
namespace {

using kit::ModalResult;
using testing::Click;
using testing::MessageBoxRecorder;
using testing::ShowWithSteps;
using testing::TextOf;
using testing::Type;

// Texts the recorded message boxes must show exactly. kAreYouSure is used for every confirmation
// question.
constexpr wchar_t kCurrentIncorrect[] = L"The current password is incorrect.";
constexpr wchar_t kDoNotMatch[] = L"The new password and confirm new password do not match.";
constexpr wchar_t kAreYouSure[] =
    L"Are you sure you want to change your password? If yes, please remember this new password, once you forget "
    L"the password, you will not be able to retrieve your data.";

wchar_t PasswordChar(HWND edit) {
    // Returns 0 when the box shows its text plainly and '*' when it is masked.
    return static_cast<wchar_t>(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0));
}

void Retype(const kit::Edit& edit, const std::wstring& text) {
    // Emptied directly rather than by keys, so each case tests upper-casing and the limit on its
    // own typed text only.
    SetWindowTextW(edit.Handle(), L"");
    Type(edit.Handle(), text);
}

// The main window opens the dialog without an owner.
class ChangePasswordTest : public ::testing::Test {
  protected:
    std::unique_ptr<TFmChangePswd> MakeDialog(std::u16string currentPassword) {
        // A null owner, as the main window opens it. EnsureCreated makes the child windows exist,
        // so tests can read them without showing the dialog.
        auto dialog = std::make_unique<TFmChangePswd>(nullptr, std::move(currentPassword));
        dialog->EnsureCreated();
        return dialog;
    }

    std::vector<const kit::Edit*> Boxes(const TFmChangePswd& dialog) {
        // Always in the order current, new, confirm. The tests loop over all three in this order.
        return {dialog.LEditOldPswd, dialog.LEditNewPswd, dialog.LEditConfirmNewPswd};
    }
};

TEST_F(ChangePasswordTest, TheCurrentPasswordBoxIsEnabledOnlyWhenAPasswordIsInForce) {
    const auto without = MakeDialog(u"");
    // With an empty current password the current box is disabled, but a new password can still be
    // typed.
    EXPECT_FALSE(without->LEditOldPswd->IsEnabled());
    EXPECT_TRUE(without->LEditNewPswd->IsEnabled());
    const auto with = MakeDialog(u"OLD");
    EXPECT_TRUE(with->LEditOldPswd->IsEnabled());
}

TEST_F(ChangePasswordTest, EveryBoxStoresUpperCaseAndRefusesTheTwentyFirstCharacter) {
    struct Case {
        const char* Name;
        std::wstring Typed;
        std::wstring Stored;
    };
    // Non-ASCII letters are upper-cased too. Typing 26 letters keeps only the first 20, the same
    // text as typing exactly 20.
    const Case cases[] = {
        {"lower case", L"secret", L"SECRET"},
        {"digits and signs", L"Pass-word 7!", L"PASS-WORD 7!"},
        {"beyond ASCII", L"\u00e4\u00f6\u00fc", L"\u00c4\u00d6\u00dc"},
        {"twenty characters fit", L"abcdefghijklmnopqrst", L"ABCDEFGHIJKLMNOPQRST"},
        {"the 21st and later are refused", L"abcdefghijklmnopqrstuvwxyz", L"ABCDEFGHIJKLMNOPQRST"},
    };
    const auto dialog = MakeDialog(u"OLD");
    // Every box gets the same cases. Retype empties it first, so each case starts from nothing.
    for (const kit::Edit* box : Boxes(*dialog)) {
        EXPECT_EQ(PasswordChar(box->Handle()), L'*');
        for (const Case& c : cases) {
            Retype(*box, c.Typed);
            EXPECT_EQ(TextOf(box->Handle()), c.Stored) << c.Name;
        }
    }
}

TEST_F(ChangePasswordTest, ShowPasswordFollowsAnyBoxWithTextAndUnmasksAllThree) {
    const auto dialog = MakeDialog(u"OLD");
    // With no text in any box there is nothing to show, so the check box starts disabled.
    EXPECT_FALSE(dialog->CBoxShowPswd->IsEnabled());
    for (const kit::Edit* box : Boxes(*dialog)) {
        Type(box->Handle(), L"a");
        EXPECT_TRUE(dialog->CBoxShowPswd->IsEnabled());
        // A backspace empties the box again, which disables Show Password as long as no other box
        // has text.
        Type(box->Handle(), L"\b");
        EXPECT_FALSE(dialog->CBoxShowPswd->IsEnabled());
    }
    // Text in one box keeps it enabled while another empties.
    Type(dialog->LEditConfirmNewPswd->Handle(), L"x");
    Type(dialog->LEditNewPswd->Handle(), L"y");
    Type(dialog->LEditNewPswd->Handle(), L"\b");
    EXPECT_TRUE(dialog->CBoxShowPswd->IsEnabled());

    // One check box unmasks all three boxes at once. A second click masks them again.
    Click(*dialog->CBoxShowPswd);
    for (const kit::Edit* box : Boxes(*dialog)) {
        EXPECT_EQ(PasswordChar(box->Handle()), L'\0');
    }
    Click(*dialog->CBoxShowPswd);
    for (const kit::Edit* box : Boxes(*dialog)) {
        EXPECT_EQ(PasswordChar(box->Handle()), L'*');
    }
}

// The whole road to Ok with a password in force: a wrong current password, then a confirmation that differs in
// one character, then No to the question, then Yes.
TEST_F(ChangePasswordTest, OkChecksInOrderAndClosesOnlyAfterYes) {
    // Answers are given in order: OK to the two warnings, then No and Yes to the two confirmation
    // questions.
    MessageBoxRecorder recorder({IDOK, IDOK, IDNO, IDYES});
    const auto dialog = MakeDialog(u"OLD");
    struct Seen {
        HWND Focus = nullptr;
        // Start values no check expects, so a selection that is never read cannot pass.
        DWORD SelStart = 99;
        DWORD SelEnd = 99;
        bool Showing = false;
    };
    std::vector<Seen> seen;
    // After each Ok click, records the focused box, its selection, and whether the dialog is still
    // open and modal.
    const auto look = [&] {
        Seen s;
        s.Focus = GetFocus();
        SendMessageW(s.Focus, EM_GETSEL, reinterpret_cast<WPARAM>(&s.SelStart), reinterpret_cast<LPARAM>(&s.SelEnd));
        s.Showing = dialog->IsShowingModal() && IsWindowVisible(dialog->Handle());
        seen.push_back(s);
    };
    const ModalResult result =
        ShowWithSteps(*dialog, {
                                   [&] {
                                       // OLX no longer matches OLD once upper-cased, and the
                                       // confirmation differs from the new password, so the first
                                       // check fails first.
                                       Type(dialog->LEditOldPswd->Handle(), L"olx");
                                       Type(dialog->LEditNewPswd->Handle(), L"new1");
                                       Type(dialog->LEditConfirmNewPswd->Handle(), L"new2");
                                       SetFocus(dialog->LEditConfirmNewPswd->Handle());
                                       Click(*dialog->BtnOk);
                                       look();
                                   },
                                   [&] {
                                       // "old" is stored as OLD, which matches. The mismatched
                                       // confirmation is now the first failing check.
                                       Retype(*dialog->LEditOldPswd, L"old");
                                       SetFocus(dialog->LEditConfirmNewPswd->Handle());
                                       Click(*dialog->BtnOk);
                                       look();
                                   },
                                   [&] {
                                       // With the two matching, Ok reaches the question. No keeps
                                       // the dialog open.
                                       Retype(*dialog->LEditConfirmNewPswd, L"new1");
                                       Click(*dialog->BtnOk);
                                       look();
                                   },
                                   [&] {
                                       // Enter reaches the default button through the loop.
                                       PostMessageW(dialog->LEditNewPswd->Handle(), WM_KEYDOWN, VK_RETURN, 0);
                                   },
                               });
    EXPECT_EQ(result, ModalResult::Ok);
    // The new password comes back as stored, upper-cased.
    EXPECT_EQ(dialog->NewPassword(), u"NEW1");

    ASSERT_EQ(recorder.Boxes.size(), 4u);
    const UINT warning = MB_OK | MB_ICONWARNING | MB_SETFOREGROUND;
    // MB_DEFBUTTON2 makes No the default answer to the question.
    const UINT question = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SETFOREGROUND;
    const std::wstring texts[] = {kCurrentIncorrect, kDoNotMatch, kAreYouSure, kAreYouSure};
    const std::wstring captions[] = {L"Information", L"Information", L"Confirm", L"Confirm"};
    const UINT flags[] = {warning, warning, question, question};
    for (std::size_t i = 0; i < recorder.Boxes.size(); ++i) {
        EXPECT_EQ(recorder.Boxes[i].Text, texts[i]) << i;
        EXPECT_EQ(recorder.Boxes[i].Caption, captions[i]) << i;
        EXPECT_EQ(recorder.Boxes[i].Flags, flags[i]) << i;
        // Every box is owned by the dialog, not left ownerless like the dialog itself.
        EXPECT_EQ(recorder.Boxes[i].Owner, dialog->Handle()) << i;
    }

    ASSERT_EQ(seen.size(), 3u);
    // Wrong current password: that box focused with its whole text selected.
    EXPECT_EQ(seen[0].Focus, dialog->LEditOldPswd->Handle());
    EXPECT_EQ(seen[0].SelStart, 0u);
    // The current box holds OLX, and all three characters are selected so that the next typing
    // replaces them.
    EXPECT_EQ(seen[0].SelEnd, 3u);
    // Mismatch: the new password box focused.
    EXPECT_EQ(seen[1].Focus, dialog->LEditNewPswd->Handle());
    // The dialog stays modal and visible after each of the three rejected attempts, up to the Yes.
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.Showing);
    }
}

TEST_F(ChangePasswordTest, WithoutAPasswordInForceNoneIsTypedAndAnEmptyNewOneIsAccepted) {
    struct Case {
        const char* Name;
        std::wstring New;
        std::wstring Confirm;
        std::u16string Expected;
    };
    const Case cases[] = {
        {"a new password", L"abc", L"abc", u"ABC"},
        {"empty stays empty", L"", L"", u""},
    };
    for (const Case& c : cases) {
        // Without a current password the only box is the question. One Yes answers it.
        MessageBoxRecorder recorder({IDYES});
        const auto dialog = MakeDialog(u"");
        const ModalResult result = ShowWithSteps(*dialog, {[&] {
            // Nothing is typed into the disabled current box.
            Type(dialog->LEditNewPswd->Handle(), c.New);
            Type(dialog->LEditConfirmNewPswd->Handle(), c.Confirm);
            Click(*dialog->BtnOk);
        }});
        EXPECT_EQ(result, ModalResult::Ok) << c.Name;
        EXPECT_EQ(dialog->NewPassword(), c.Expected) << c.Name;
        ASSERT_EQ(recorder.Boxes.size(), 1u) << c.Name;
        EXPECT_EQ(recorder.Boxes[0].Text, kAreYouSure) << c.Name;
    }
}

TEST_F(ChangePasswordTest, CancelEscAndTheCloseBoxAskNothingAndReturnCancel) {
    struct Case {
        const char* Name;
        std::function<void(TFmChangePswd&)> End;
    };
    const Case cases[] = {
        {"Cancel button", [](TFmChangePswd& d) { Click(*d.BtnCancel); }},
        {"Esc", [](TFmChangePswd& d) { PostMessageW(d.LEditNewPswd->Handle(), WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"close box", [](TFmChangePswd& d) { PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        // The recorder gets no answers. Any box shown would still be recorded, and the test
        // expects none.
        MessageBoxRecorder recorder;
        const auto dialog = MakeDialog(u"OLD");
        const ModalResult result = ShowWithSteps(*dialog, {[&] {
            Type(dialog->LEditOldPswd->Handle(), L"old");
            Type(dialog->LEditNewPswd->Handle(), L"new");
            Type(dialog->LEditConfirmNewPswd->Handle(), L"new");
            c.End(*dialog);
        }});
        EXPECT_EQ(result, ModalResult::Cancel) << c.Name;
        // After a cancel, NewPassword stays empty even though matching passwords were typed.
        EXPECT_EQ(dialog->NewPassword(), u"") << c.Name;
        EXPECT_TRUE(recorder.Boxes.empty()) << c.Name;
    }
}

TEST_F(ChangePasswordTest, TextsComeFromTheStringTable) {
    struct Case {
        std::u16string Table;
        std::vector<std::wstring> Expected;  // caption, three labels, check box, Ok, Cancel, warning caption
    };
    const Case cases[] = {
        {u"",
         {L"Change Password", L"Current Password:", L"New Password:", L"Confirm New Password:", L"Show Password", L"Ok",
          L"Cancel", L"Information"}},
        {u"Menu\\Settings\\Change_Password=Kennwort \u00e4ndern\n"
         u"Menu\\Settings\\Change_Password\\Current_Password=Alt:\n"
         u"Menu\\Settings\\Change_Password\\New_Password=Neu:\n"
         u"Menu\\Settings\\Change_Password\\Confirm_New_Password=Nochmals:\n"
         u"Public\\Show_Password=Zeigen\nPublic\\Information=Hinweis\n"
         u"Menu\\Settings\\Change_Password\\The_current_password_is_incorrect=Falsch.",
         {L"Kennwort \u00e4ndern", L"Alt:", L"Neu:", L"Nochmals:", L"Zeigen", L"Ok", L"Cancel", L"Hinweis"}},
    };
    for (const Case& c : cases) {
        const auto dialog = MakeDialog(u"OLD");
        // An empty table keeps the built-in texts. Keys the table lacks, such as those for Ok and
        // Cancel, keep their defaults too.
        dialog->ApplyStrings(ComputeLanguageStrings(StringTable::Parse(c.Table)));
        const std::vector<std::wstring> shown = {TextOf(dialog->Handle()),     dialog->LabelOldPswd->Text(),
                                                 dialog->LabelNewPswd->Text(), dialog->LabelConfirmNewPswd->Text(),
                                                 dialog->CBoxShowPswd->Text(), dialog->BtnOk->Text(),
                                                 dialog->BtnCancel->Text()};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i], c.Expected[i]) << i;
        }
        MessageBoxRecorder recorder;
        // With a current password in force and every box empty, Ok fails the current password
        // check. The warning's caption then shows the table's Information text.
        Click(*dialog->BtnOk);
        ASSERT_EQ(recorder.Boxes.size(), 1u);
        EXPECT_EQ(recorder.Boxes[0].Caption, c.Expected[7]);
    }
}

TEST_F(ChangePasswordTest, DialogFrameCentredOnTheScreenWithOkAsTheDefaultButton) {
    const auto dialog = MakeDialog(u"");
    RECT client{};
    GetClientRect(dialog->Handle(), &client);
    // The client size is the dialog's unit size scaled by its own DPI. The frame is extra.
    const SIZE expected = kit::ScaleSize(TFmChangePswd::kClientUnits, dialog->Dpi());
    EXPECT_EQ(client.right, expected.cx);
    EXPECT_EQ(client.bottom, expected.cy);
    RECT window{};
    GetWindowRect(dialog->Handle(), &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(dialog->Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The window is centred on its monitor when the sums of opposite edges agree within one pixel,
    // allowing for an odd leftover.
    EXPECT_NEAR(window.left + window.right, monitor.rcMonitor.left + monitor.rcMonitor.right, 1);
    EXPECT_NEAR(window.top + window.bottom, monitor.rcMonitor.top + monitor.rcMonitor.bottom, 1);
    EXPECT_NE(GetWindowLongPtrW(dialog->Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
    // A fixed-size frame: no sizing border and no minimise or maximise box.
    EXPECT_EQ(GetWindowLongPtrW(dialog->Handle(), GWL_STYLE) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    // The low word of DM_GETDEFID is the default button's ID, which must be Ok's. This is what
    // lets Enter end the dialog.
    EXPECT_EQ(LOWORD(SendMessageW(dialog->Handle(), DM_GETDEFID, 0, 0)), dialog->BtnOk->Id());
}

TEST_F(ChangePasswordTest, Screenshot) {
    const auto dialog = MakeDialog(u"OLD");
    bool saved = false;
    const ModalResult result = ShowWithSteps(
        *dialog, {[&] {
                      Type(dialog->LEditOldPswd->Handle(), L"old");
                      Type(dialog->LEditNewPswd->Handle(), L"new");
                      SetFocus(dialog->LEditConfirmNewPswd->Handle());
                  },
                  [&] {
                      saved = e2e::SaveScreenshot((testing::ScreenshotFolder() / "change_password.png").wstring());
                      // The dialog is ended only after the screenshot is taken, so the picture
                      // shows it still open with the typed boxes masked.
                      dialog->EndModal(ModalResult::Cancel);
                  }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace norvane
