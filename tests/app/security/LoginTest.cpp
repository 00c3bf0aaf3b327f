// The login dialog under Wine: upper-case input and its limit, masking, wrong and right passwords, Cancel, texts,
// placement and the synthesized click that gives it the focus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KitTestSupport.h"
#include "Screenshot.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "kit/WindowDpi.h"
#include "app/security/TFmLogin.h"

namespace norvane {
namespace {

using kit::ModalResult;
using kit::testing::HostWindow;
using kit::testing::OneShot;

// The only password the checker in MakeLogin accepts. The dialog hands the checker upper-cased
// text, so typing "secret" matches it.
constexpr std::u16string_view kRightPassword = u"SECRET";

// Reads a window's whole text. The buffer gets one extra slot for the terminator that
// GetWindowTextW writes, then is cut to the count it returns, so an empty window yields an empty
// string.
std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// Keys as the edit control receives them from a keyboard: one WM_CHAR per character.
void Type(HWND edit, const std::wstring& text) {
    for (const wchar_t ch : text) {
        // lParam 1 is a repeat count of one. Sending WM_CHAR rather than setting the text runs the
        // edit control's keyboard path, so case conversion and the length limit apply just as they
        // would to real typing.
        SendMessageW(edit, WM_CHAR, ch, 1);
    }
}

void Click(const kit::NativeControl& control) {
    // BM_CLICK acts like a mouse click and sends the button's notification to its parent before
    // returning, so the assertions right after it already see the dialog's reaction.
    SendMessageW(control.Handle(), BM_CLICK, 0, 0);
}

wchar_t PasswordChar(HWND edit) {
    // EM_GETPASSWORDCHAR returns 0 while the edit shows plain text, which the tests compare with
    // L'\0'.
    return static_cast<wchar_t>(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0));
}

// Each test gets a fresh owner window and a dialog built for it. Every password try, beep and
// synthesized click goes into the members below instead of to a real checker, the speaker or the
// mouse.
class LoginTest : public ::testing::Test {
  protected:
    LoginTest() { Login = MakeLogin(); }

    // realClick: keep the dialog's own click with the real mouse instead of recording the point.
    std::unique_ptr<TFmLogin> MakeLogin(bool realClick = false) {
        // The checker records each try in order and accepts only kRightPassword. Tried is shared
        // by every dialog a test makes through this helper.
        auto login = std::make_unique<TFmLogin>(Owner.Handle(), [this](const std::u16string& password) {
            Tried.push_back(password);
            return password == kRightPassword;
        });
        login->Beep = [this] { ++Beeps; };
        // Without realClick the click is only recorded, so the mouse never moves; with realClick
        // the dialog's own handler stays in place.
        if (!realClick) {
            login->SynthesizeClick = [this](POINT point) { Clicks.push_back(point); };
        }
        // The window exists but is not shown, so tests that never call ShowModal still have
        // handles to work with.
        login->EnsureCreated();
        return login;
    }

    // Shows the dialog modally and runs each step 150 ms after the one before, from inside its modal loop.
    static ModalResult ShowWithSteps(TFmLogin& login, std::vector<std::function<void()>> steps) {
        std::vector<std::unique_ptr<OneShot>> timers;
        // Delays add up, so three steps fire at 150, 300 and 450 ms. The vector owns the timers
        // until ShowModal returns.
        UINT delay = 0;
        for (auto& step : steps) {
            delay += 150;
            timers.push_back(std::make_unique<OneShot>(delay, std::move(step)));
        }
        // Ends the modal loop with Abort 5 s after the last step. A dialog that never closes then
        // makes ShowModal return Abort instead of hanging; with two steps this fires at 5300 ms.
        const OneShot watchdog(delay + 5000, [&] { login.EndModal(ModalResult::Abort); });
        return login.ShowModal();
    }

    // Owner is declared before Login, so it is destroyed after the dialog it owns.
    HostWindow Owner;
    std::vector<std::u16string> Tried;
    int Beeps = 0;
    // Points passed to SynthesizeClick by dialogs made without realClick.
    std::vector<POINT> Clicks;
    std::unique_ptr<TFmLogin> Login;
};

TEST_F(LoginTest, TypedLettersAreStoredUpperCaseAndTheTwentyFirstCharacterIsRefused) {
    struct Case {
        const char* Name;
        std::wstring Typed;
        std::wstring Stored;
    };
    const Case cases[] = {
        {"lower case", L"secret", L"SECRET"},
        {"mixed with digits and signs", L"Pass-word 7!", L"PASS-WORD 7!"},
        {"beyond ASCII", L"\u00e4\u00f6\u00fc", L"\u00c4\u00d6\u00dc"},
        {"twenty characters fit", L"abcdefghijklmnopqrst", L"ABCDEFGHIJKLMNOPQRST"},
        {"the 21st and later are refused", L"abcdefghijklmnopqrstuvwxyz", L"ABCDEFGHIJKLMNOPQRST"},
    };
    for (const Case& c : cases) {
        // The box is emptied first so the limit counts only this case's characters. The last case
        // types 26 letters and gets back the first 20.
        SetWindowTextW(Login->EditPassword->Handle(), L"");
        Type(Login->EditPassword->Handle(), c.Typed);
        EXPECT_EQ(TextOf(Login->EditPassword->Handle()), c.Stored) << c.Name;
    }
}

TEST_F(LoginTest, ShowPasswordIsEnabledExactlyWhileTheBoxHoldsTextAndTogglesTheMask) {
    const HWND edit = Login->EditPassword->Handle();
    EXPECT_FALSE(Login->CBoxShowPswd->IsEnabled());
    EXPECT_EQ(PasswordChar(edit), L'*');

    Type(edit, L"a");
    EXPECT_TRUE(Login->CBoxShowPswd->IsEnabled());
    // BM_CLICK toggles the check box, and the dialog reacts by switching the edit's mask.
    Click(*Login->CBoxShowPswd);
    EXPECT_TRUE(Login->CBoxShowPswd->Checked());
    EXPECT_EQ(PasswordChar(edit), L'\0');
    Click(*Login->CBoxShowPswd);
    EXPECT_FALSE(Login->CBoxShowPswd->Checked());
    EXPECT_EQ(PasswordChar(edit), L'*');

    // A typed backspace deletes the only character. The box is then empty, and that disables the
    // check box again.
    Type(edit, L"\b");
    EXPECT_EQ(TextOf(edit), L"");
    EXPECT_FALSE(Login->CBoxShowPswd->IsEnabled());
}

TEST_F(LoginTest, WrongPasswordsKeepTheDialogOpenAndTheRightOneClosesWithOk) {
    const HWND edit = Login->EditPassword->Handle();
    struct Seen {
        std::wstring Message;
        // These start at 99 so that a failed EM_GETSEL cannot pass for a selection starting at 0.
        DWORD SelStart = 99;
        DWORD SelEnd = 99;
        bool Focused = false;
        bool Showing = false;
        int Beeps = 0;
    };
    std::vector<Seen> afterWrong;
    std::wstring messageAfterTyping = L"not read";
    // Clears the box, types, presses Ok, and records the dialog's state as soon as BM_CLICK
    // returns, while the modal loop is still running.
    const auto tryWrong = [&](const std::wstring& typed) {
        SetFocus(edit);
        SetWindowTextW(edit, L"");
        Type(edit, typed);
        Click(*Login->BtnLogin);
        Seen seen;
        seen.Message = Login->LabelMsg->Text();
        // EM_GETSEL writes the start and end through the two pointers. After a wrong "secrex" the
        // whole text, 0 to 6, is expected to be selected.
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&seen.SelStart), reinterpret_cast<LPARAM>(&seen.SelEnd));
        seen.Focused = GetFocus() == edit;
        // Counts as showing only while the modal loop runs and the window is visible.
        seen.Showing = Login->IsShowingModal() && IsWindowVisible(Login->Handle());
        seen.Beeps = Beeps;
        afterWrong.push_back(seen);
    };
    // Steps fire at 150, 300 and 450 ms, so the watchdog would fire at 5450 ms.
    const ModalResult result = ShowWithSteps(*Login, {
                                                         [&] { tryWrong(L"secrex"); },
                                                         [&] { tryWrong(L"x"); },
                                                         [&] {
                                                             // Every change of the box clears the message line.
                                                             Type(edit, L"\b");
                                                             // Read after the backspace and before the box is
                                                             // cleared, so it shows whether that single edit
                                                             // change emptied the message.
                                                             messageAfterTyping = Login->LabelMsg->Text();
                                                             SetWindowTextW(edit, L"");
                                                             Type(edit, L"secret");
                                                             // Enter reaches the default button through the loop.
                                                             PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
                                                         },
                                                     });

    ASSERT_EQ(afterWrong.size(), 2u);
    // Lengths of "secrex" and "x", which is where the selection of the whole text ends.
    const DWORD lengths[] = {6, 1};
    for (std::size_t i = 0; i < afterWrong.size(); ++i) {
        const Seen& seen = afterWrong[i];
        EXPECT_EQ(seen.Message, L"The password is incorrect.") << i;
        EXPECT_EQ(seen.SelStart, 0u) << i;
        EXPECT_EQ(seen.SelEnd, lengths[i]) << i;
        EXPECT_TRUE(seen.Focused) << i;
        EXPECT_TRUE(seen.Showing) << i;
        // Beeps rises by one with each wrong try: 1 after the first, 2 after the second.
        EXPECT_EQ(seen.Beeps, static_cast<int>(i) + 1) << i;
    }
    EXPECT_EQ(messageAfterTyping, L"");
    EXPECT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(Login->Password(), kRightPassword);
    // The checker saw the upper-cased texts, including the right password as the third try.
    EXPECT_EQ(Tried, (std::vector<std::u16string>{u"SECREX", u"X", u"SECRET"}));
    // The right password adds no beep, so the total stays at 2.
    EXPECT_EQ(Beeps, 2);
}

TEST_F(LoginTest, CancelEscAndTheCloseBoxReturnCancelWithoutTryingThePassword) {
    struct Case {
        const char* Name;
        std::function<void(TFmLogin&)> End;
    };
    const Case cases[] = {
        {"Cancel button", [](TFmLogin& login) { Click(*login.BtnCancel); }},
        {"Esc", [](TFmLogin& login) { PostMessageW(login.EditPassword->Handle(), WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"close box", [](TFmLogin& login) { PostMessageW(login.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each way of ending. Tried belongs to the fixture, so the final check
        // covers all three cases.
        const std::unique_ptr<TFmLogin> login = MakeLogin();
        const ModalResult result = ShowWithSteps(*login, {[&] {
            SetFocus(login->EditPassword->Handle());
            Type(login->EditPassword->Handle(), L"secret");
            c.End(*login);
        }});
        EXPECT_EQ(result, ModalResult::Cancel) << c.Name;
        // Even though "secret" was typed, Password() stays empty after a cancel.
        EXPECT_EQ(login->Password(), u"") << c.Name;
    }
    EXPECT_TRUE(Tried.empty());
}

TEST_F(LoginTest, TextsComeFromTheStringTableWithEnglishDefaults) {
    struct Case {
        const char* Name;
        std::u16string Table;
        bool BeforeCreation;
        std::wstring Caption;
        std::wstring Label;
        std::wstring ShowPassword;
        std::wstring Message;
    };
    // The last case overrides only two keys; the caption and the message take the table's texts,
    // and the other labels keep their defaults.
    const Case cases[] = {
        {"empty table", u"", false, L"Login - Norvane", L"Password:", L"Show Password", L"The password is incorrect."},
        {"own texts, applied after creation",
         u"Public\\Login=Anmelden\nPublic\\Password=Kennwort:\nPublic\\Show_Password=Zeigen\n"
         u"Public\\The_password_is_incorrect=Falsch.",
         false, L"Anmelden - Norvane", L"Kennwort:", L"Zeigen", L"Falsch."},
        {"own texts, applied before creation", u"Public\\Login=Anmelden\nPublic\\The_password_is_incorrect=Falsch.",
         true, L"Anmelden - Norvane", L"Password:", L"Show Password", L"Falsch."},
    };
    for (const Case& c : cases) {
        const LanguageStrings strings = ComputeLanguageStrings(StringTable::Parse(c.Table));
        // This checker always refuses, so clicking Ok further down brings up the
        // incorrect-password message.
        TFmLogin login(Owner.Handle(), [](const std::u16string&) { return false; });
        login.Beep = [] {};
        // Both orders are tested: strings applied before the window exists must still reach the
        // controls once they are created.
        if (c.BeforeCreation) {
            login.ApplyStrings(strings);
            login.EnsureCreated();
        } else {
            login.EnsureCreated();
            login.ApplyStrings(strings);
        }
        EXPECT_EQ(TextOf(login.Handle()), c.Caption) << c.Name;
        EXPECT_EQ(login.LabelPassword->Text(), c.Label) << c.Name;
        EXPECT_EQ(login.CBoxShowPswd->Text(), c.ShowPassword) << c.Name;
        EXPECT_EQ(login.BtnLogin->Text(), L"Ok") << c.Name;
        EXPECT_EQ(login.BtnCancel->Text(), L"Cancel") << c.Name;
        EXPECT_EQ(login.LabelMsg->Text(), L"") << c.Name;
        // The message line stays empty until Ok is refused; only then does the table's message
        // text show.
        Click(*login.BtnLogin);
        EXPECT_EQ(login.LabelMsg->Text(), c.Message) << c.Name;
    }
}

TEST_F(LoginTest, FixedFrameCentredOnTheScreenWithOkAsTheDefaultButton) {
    RECT client{};
    // The client rect starts at 0,0, so right and bottom are the width and height that get
    // compared below.
    GetClientRect(Login->Handle(), &client);
    const SIZE expected = kit::ScaleSize(TFmLogin::kClientUnits, Login->Dpi());
    EXPECT_EQ(client.right, expected.cx);
    EXPECT_EQ(client.bottom, expected.cy);

    // The owner sits near the top left corner; the dialog still centres on the screen.
    RECT window{};
    GetWindowRect(Login->Handle(), &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(Login->Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    // Compares the sums of opposite edges instead of halving them, allowing 1 pixel for odd sizes.
    // For a monitor from 0 to 1920 and a window from 700 to 1220, both sums are 1920.
    EXPECT_NEAR(window.left + window.right, monitor.rcMonitor.left + monitor.rcMonitor.right, 1);
    EXPECT_NEAR(window.top + window.bottom, monitor.rcMonitor.top + monitor.rcMonitor.bottom, 1);

    const LONG_PTR style = GetWindowLongPtrW(Login->Handle(), GWL_STYLE);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_NE(style & WS_BORDER, 0);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_EQ(GetWindowLongPtrW(Login->Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
    EXPECT_EQ(GetWindow(Login->Handle(), GW_OWNER), Owner.Handle());

    // DM_GETDEFID puts DC_HASDEFID in the high word and the button id in the low word.
    EXPECT_EQ(LOWORD(SendMessageW(Login->Handle(), DM_GETDEFID, 0, 0)), Login->BtnLogin->Id());
    EXPECT_EQ(GetWindowLongPtrW(Login->BtnLogin->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(Login->LabelMsg->Text(), L"");
}

TEST(LoginClickPoint, NearTheRightEdgeHalfWayDownScaledAndRoundedHalfToEven) {
    struct Case {
        RECT Window;
        UINT Dpi;
        POINT Expected;
    };
    // x lies 40 units, scaled by dpi/96, left of the right edge, and y halfway down. At 18 DPI
    // that is 7.5 pixels, which rounds to 8, so x = 100 - 8 = 92. At 144 DPI, x = 600 - 60 = 540
    // and y = 200 + 195 = 395.
    const Case cases[] = {
        {{100, 200, 450, 461}, 96, {410, 330}},       // height 261: half rounds toward zero
        {{100, 200, 600, 590}, 144, {540, 395}},      // 40 units are 60 pixels
        {{0, 0, 100, 100}, 120, {50, 50}},            // 50 pixels
        {{0, 0, 100, 100}, 18, {92, 50}},             // 7.5 rounds to 8
        {{0, 0, 100, 100}, 30, {88, 50}},             // 12.5 rounds to 12
        {{-500, -300, -150, -39}, 96, {-190, -170}},  // a monitor left of and above the primary one
    };
    for (const Case& c : cases) {
        const POINT point = TFmLogin::ClickPoint(c.Window, c.Dpi);
        // The DPI in the failure message tells which case failed.
        EXPECT_EQ(point.x, c.Expected.x) << c.Dpi;
        EXPECT_EQ(point.y, c.Expected.y) << c.Dpi;
    }
}

TEST_F(LoginTest, Timer1ClicksOnceAtTheClickPointOfTheShownWindow) {
    RECT window{};
    // The empty first step gives the dialog's own timer time to fire. The window rect is read
    // while the dialog is shown, because the click point depends on where it stands on screen.
    const ModalResult result = ShowWithSteps(*Login, {[] {},
                                                      [&] {
                                                          GetWindowRect(Login->Handle(), &window);
                                                          Login->EndModal(ModalResult::Cancel);
                                                      }});
    EXPECT_EQ(result, ModalResult::Cancel);
    // Exactly one click across both steps, so the timer does not click again.
    ASSERT_EQ(Clicks.size(), 1u);
    const POINT expected = TFmLogin::ClickPoint(window, Login->Dpi());
    EXPECT_EQ(Clicks[0].x, expected.x);
    EXPECT_EQ(Clicks[0].y, expected.y);
}

// The real mouse: another window of ours holds the foreground when Timer1 clicks; afterwards the login window is
// in front with the focus in the password box, and the click has toggled or pressed nothing.
TEST_F(LoginTest, TheSynthesizedClickBringsTheFocusBackToThePasswordBox) {
    HostWindow other;
    const std::unique_ptr<TFmLogin> login = MakeLogin(true);
    // Keeps the dialog's own handler so the wrapper can call it after moving the foreground
    // elsewhere.
    const auto realClick = login->SynthesizeClick;
    bool otherWasForeground = false;
    // Hands the foreground to the other window just before the real click. The test can then see
    // whether the click brings the dialog back.
    login->SynthesizeClick = [&](POINT point) {
        SetForegroundWindow(other.Handle());
        otherWasForeground = GetForegroundWindow() == other.Handle();
        Clicks.push_back(point);
        realClick(point);
    };
    HWND foreground = nullptr;
    HWND focus = nullptr;
    POINT cursor{};
    // Three empty steps give the click and its effects until the check at 600 ms.
    const ModalResult result = ShowWithSteps(*login, {[] {}, [] {}, [] {},
                                                      [&] {
                                                          foreground = GetForegroundWindow();
                                                          focus = GetFocus();
                                                          GetCursorPos(&cursor);
                                                          login->EndModal(ModalResult::Cancel);
                                                      }});
    EXPECT_EQ(result, ModalResult::Cancel);
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_TRUE(otherWasForeground);
    // The cursor sits at the recorded point, which shows the real mouse moved there.
    EXPECT_EQ(cursor.x, Clicks[0].x);
    EXPECT_EQ(cursor.y, Clicks[0].y);
    EXPECT_EQ(foreground, login->Handle());
    EXPECT_EQ(focus, login->EditPassword->Handle());
    // The click left the check box alone and pressed no button: the box is unchecked and the
    // message line is still empty.
    EXPECT_FALSE(login->CBoxShowPswd->Checked());
    EXPECT_EQ(login->LabelMsg->Text(), L"");
}

TEST_F(LoginTest, ScreenshotWithTheMessageLine) {
    const char* folder = std::getenv("NORVANE_SCREENSHOTS");
    // The folder comes from the environment variable; without it the picture goes to the working
    // directory.
    const std::filesystem::path directory = folder != nullptr ? folder : ".";
    std::filesystem::create_directories(directory);
    bool saved = false;
    const std::unique_ptr<TFmLogin> login = MakeLogin(true);
    // A wrong password brings up the message line. The two empty steps give it time to paint
    // before the capture at 600 ms.
    const ModalResult result = ShowWithSteps(*login, {[&] {
                                                          SetFocus(login->EditPassword->Handle());
                                                          Type(login->EditPassword->Handle(), L"guess");
                                                          Click(*login->BtnLogin);
                                                      },
                                                      [] {}, [] {},
                                                      [&] {
                                                          saved =
                                                              e2e::SaveScreenshot((directory / "login.png").wstring());
                                                          login->EndModal(ModalResult::Cancel);
                                                      }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace norvane
