// Modal dialogs: results, the program's disabled windows, keyboard handling, nesting, the focus and the z-order.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "KitTestSupport.h"
#include "kit/Dialog.h"
#include "kit/Edit.h"
#include "kit/MessageBoxes.h"
#include "kit/ModalScope.h"

namespace norvane::kit::testing {
namespace {

class OkCancelDialog : public Dialog {
  public:
    explicit OkCancelDialog(HWND owner) : Dialog(owner, L"Test dialog", SIZE{300, 120}) {}

    Edit* Name = nullptr;
    Button* Ok = nullptr;
    Button* Cancel = nullptr;
    int OkClicks = 0;
    bool Refuse = false;

  protected:
    void Build() override {
        Name = &Add<Edit>(RECT{12, 12, 288, 36});
        Ok = &Add<Button>(RECT{120, 84, 200, 110}, L"OK");
        Ok->SetModalResult(ModalResult::Ok);
        Ok->OnClick = [this] { ++OkClicks; };
        Cancel = &Add<Button>(RECT{208, 84, 288, 110}, L"Cancel");
        Cancel->SetModalResult(ModalResult::Cancel);
        SetDefaultButton(Ok);
    }
    bool CanClose(ModalResult) override { return !Refuse; }
};

// Ends a dialog that would otherwise hang the test run.
void Watchdog(OkCancelDialog& dialog) {
    dialog.EndModal(ModalResult::Abort);
}

TEST(Dialog, TimerClickOnOkReturnsOkWithTheOwnerDisabledMeanwhile) {
    HostWindow owner;
    OkCancelDialog dialog(owner.Handle());
    dialog.EnsureCreated();
    bool ownerEnabledDuring = true;
    bool dialogVisibleDuring = false;
    const OneShot click(100, [&] {
        ownerEnabledDuring = IsWindowEnabled(owner.Handle()) != FALSE;
        dialogVisibleDuring = IsWindowVisible(dialog.Handle()) != FALSE;
        PostMessageW(dialog.Ok->Handle(), BM_CLICK, 0, 0);
    });
    const OneShot watchdog(5000, [&] { Watchdog(dialog); });
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Ok);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(dialogVisibleDuring);
    EXPECT_EQ(dialog.OkClicks, 1);
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    EXPECT_FALSE(dialog.IsShowingModal());
}

// Keys go to the focused edit, as a user's would; the modal loop hands them to IsDialogMessage.
TEST(Dialog, KeyboardAndCloseBoxEndTheDialog) {
    struct Case {
        const char* Name;
        UINT Message;
        WPARAM Key;
        ModalResult Expected;
        int OkClicks;
    };
    const Case cases[] = {
        {"Enter clicks the default button", WM_KEYDOWN, VK_RETURN, ModalResult::Ok, 1},
        {"Esc cancels", WM_KEYDOWN, VK_ESCAPE, ModalResult::Cancel, 0},
        {"close box cancels", WM_CLOSE, 0, ModalResult::Cancel, 0},
    };
    HostWindow owner;
    for (const Case& c : cases) {
        OkCancelDialog dialog(owner.Handle());
        dialog.EnsureCreated();
        const OneShot press(100, [&] {
            const HWND target = c.Message == WM_CLOSE ? dialog.Handle() : dialog.Name->Handle();
            SetFocus(dialog.Name->Handle());
            PostMessageW(target, c.Message, c.Key, 0);
        });
        const OneShot watchdog(5000, [&] { Watchdog(dialog); });
        EXPECT_EQ(dialog.ShowModal(), c.Expected) << c.Name;
        EXPECT_EQ(dialog.OkClicks, c.OkClicks) << c.Name;
        EXPECT_TRUE(IsWindowEnabled(owner.Handle())) << c.Name;
    }
}

TEST(Dialog, CanCloseKeepsTheDialogOpen) {
    HostWindow owner;
    OkCancelDialog dialog(owner.Handle());
    dialog.EnsureCreated();
    dialog.Refuse = true;
    bool stillShowing = false;
    const OneShot close(100, [&] { PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0); });
    const OneShot check(400, [&] {
        stillShowing = dialog.IsShowingModal() && IsWindowVisible(dialog.Handle());
        dialog.Refuse = false;
        PostMessageW(dialog.Cancel->Handle(), BM_CLICK, 0, 0);
    });
    const OneShot watchdog(5000, [&] { Watchdog(dialog); });
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
    EXPECT_TRUE(stillShowing);
}

TEST(Dialog, TopmostOwnerStepsBackWhileShowingAndIsTopmostAgainAfter) {
    ErrorBoxRecorder errors;
    HostWindow owner(WS_EX_TOPMOST);
    OkCancelDialog dialog(owner.Handle());
    dialog.EnsureCreated();
    bool ownerTopmostDuring = true;
    // A handler that throws is reported and the dialog carries on.
    dialog.Ok->OnClick = [] { throw std::runtime_error("handler failed"); };
    const OneShot click(100, [&] {
        ownerTopmostDuring = IsTopmost(owner.Handle());
        PostMessageW(dialog.Ok->Handle(), BM_CLICK, 0, 0);
    });
    const OneShot close(400, [&] { PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0); });
    const OneShot watchdog(5000, [&] { Watchdog(dialog); });
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
    EXPECT_FALSE(ownerTopmostDuring);
    EXPECT_TRUE(IsTopmost(owner.Handle()));
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    EXPECT_EQ(errors.Messages, std::vector<std::string>{"handler failed"});
}

TEST(Dialog, ClientAreaIsItsSizeIn96DpiUnitsCentredOnTheOwner) {
    HostWindow owner;
    OkCancelDialog dialog(owner.Handle());
    dialog.EnsureCreated();
    RECT client{};
    GetClientRect(dialog.Handle(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 120);
    RECT ownerRect{};
    RECT dialogRect{};
    GetWindowRect(owner.Handle(), &ownerRect);
    GetWindowRect(dialog.Handle(), &dialogRect);
    EXPECT_NEAR((ownerRect.left + ownerRect.right) / 2, (dialogRect.left + dialogRect.right) / 2, 1);
    EXPECT_NEAR((ownerRect.top + ownerRect.bottom) / 2, (dialogRect.top + dialogRect.bottom) / 2, 1);
    EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), owner.Handle());
}

// The program's own windows as Norvane has them: a main window holding the focus in an edit box, and a topmost tool
// window that is never activated, like a menu. Neither has an owner.
class ProgramWindows {
  public:
    ProgramWindows() {
        Box = &Main.Add<Edit>(RECT{12, 12, 200, 36});
        SetWindowPos(Menu.Handle(), nullptr, kMenuRect.left, kMenuRect.top, kMenuRect.right - kMenuRect.left,
                     kMenuRect.bottom - kMenuRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetForegroundWindow(Main.Handle());
        SetFocus(Box->Handle());
        PumpMessages();
    }

    // Points of each window that no dialog of the tests covers, whoever owns it.
    static constexpr POINT kMainPoint{70, 400};
    static constexpr POINT kMenuPoint{620, 60};
    static constexpr RECT kMenuRect{600, 40, 1000, 440};

    HostWindow Main;
    HostWindow Menu{WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP | WS_VISIBLE};
    Edit* Box = nullptr;
};

bool Received(const HostWindow& window, UINT message) {
    return std::find(window.Seen.begin(), window.Seen.end(), message) != window.Seen.end();
}

// Whether upper comes before lower in the z-order of the top-level windows.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND below = GetWindow(upper, GW_HWNDNEXT); below != nullptr; below = GetWindow(below, GW_HWNDNEXT)) {
        if (below == lower) {
            return true;
        }
    }
    return false;
}

// The message box the system shows for this thread, or null.
HWND ShownMessageBox() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            wchar_t name[16]{};
            GetClassNameW(window, name, 16);
            if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Real clicks on the other windows while the dialog shows reach neither; a real key ends it, everything is enabled
// and topmost again and the focus is back in the main window's box. The main window and the menu have no owner,
// so disabling only the dialog's owner would leave them live.
TEST(Dialog, WhileItShowsEveryOtherWindowOfTheProgramIsDisabledAndBelowIt) {
    struct Case {
        const char* Name;
        int Owner;  // 0: none, 1: the main window, 2: the topmost tool window
        WORD Key;
        ModalResult Expected;
        int OkClicks;
    };
    const Case cases[] = {
        {"no owner, Esc cancels", 0, VK_ESCAPE, ModalResult::Cancel, 0},
        {"owned by the main window, Enter clicks the default button", 1, VK_RETURN, ModalResult::Ok, 1},
        {"owned by the topmost tool window, Esc cancels", 2, VK_ESCAPE, ModalResult::Cancel, 0},
    };
    for (const Case& c : cases) {
        ProgramWindows program;
        ASSERT_EQ(GetFocus(), program.Box->Handle()) << c.Name;
        const HWND owners[] = {nullptr, program.Main.Handle(), program.Menu.Handle()};
        OkCancelDialog dialog(owners[c.Owner]);
        dialog.EnsureCreated();
        bool mainEnabled = true;
        bool menuEnabled = true;
        bool dialogAboveMenu = false;
        const OneShot click(150, [&] {
            mainEnabled = IsWindowEnabled(program.Main.Handle()) != FALSE;
            menuEnabled = IsWindowEnabled(program.Menu.Handle()) != FALSE;
            dialogAboveMenu = IsAbove(dialog.Handle(), program.Menu.Handle());
            program.Main.Seen.clear();
            program.Menu.Seen.clear();
            ClickWithMouse(ProgramWindows::kMainPoint);
            ClickWithMouse(ProgramWindows::kMenuPoint);
        });
        const OneShot press(450, [&] { PressKey(c.Key); });
        const OneShot watchdog(5000, [&] { Watchdog(dialog); });
        EXPECT_EQ(dialog.ShowModal(), c.Expected) << c.Name;
        EXPECT_EQ(dialog.OkClicks, c.OkClicks) << c.Name;
        EXPECT_FALSE(mainEnabled) << c.Name;
        EXPECT_FALSE(menuEnabled) << c.Name;
        EXPECT_TRUE(dialogAboveMenu) << c.Name;
        PumpMessages();
        for (const UINT message : {WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            EXPECT_FALSE(Received(program.Main, message)) << c.Name << ": main window got " << message;
            EXPECT_FALSE(Received(program.Menu, message)) << c.Name << ": tool window got " << message;
        }
        EXPECT_TRUE(IsWindowEnabled(program.Main.Handle())) << c.Name;
        EXPECT_TRUE(IsWindowEnabled(program.Menu.Handle())) << c.Name;
        EXPECT_TRUE(IsTopmost(program.Menu.Handle())) << c.Name;
        EXPECT_FALSE(IsTopmost(program.Main.Handle())) << c.Name;
        EXPECT_EQ(GetFocus(), program.Box->Handle()) << c.Name;
    }
}

// A message box and a second dialog from a dialog: each disables the one below it and gives it back enabled, with
// the focus in the control that had it, while the program's other windows stay disabled until the outer dialog ends.
TEST(Dialog, AMessageBoxAndADialogFromADialogNest) {
    ProgramWindows program;
    OkCancelDialog outer(nullptr);
    outer.EnsureCreated();
    struct State {
        bool Outer = false;
        bool Main = false;
        bool Menu = false;
        HWND Focus = nullptr;
    };
    const auto now = [&] {
        return State{IsWindowEnabled(outer.Handle()) != FALSE, IsWindowEnabled(program.Main.Handle()) != FALSE,
                     IsWindowEnabled(program.Menu.Handle()) != FALSE, GetFocus()};
    };
    State duringBox{true, true, true};
    State afterBox;
    State duringInner{true, true, true};
    State afterInner;
    ModalResult innerResult = ModalResult::None;
    bool innerAboveMenu = false;
    HWND afterTab = nullptr;
    std::optional<OneShot> end;
    const OneShot nest(150, [&] {
        SetFocus(outer.Cancel->Handle());
        const OneShot closeBox(200, [&] {
            duringBox = now();
            PostMessageW(ShownMessageBox(), WM_COMMAND, IDOK, 0);
        });
        const OneShot watchBox(3000, [&] { PostMessageW(ShownMessageBox(), WM_COMMAND, IDOK, 0); });
        MessageBoxes::Warning(outer.Handle(), L"Nested", L"Test");
        afterBox = now();

        SetFocus(outer.Name->Handle());
        OkCancelDialog inner(outer.Handle());
        inner.EnsureCreated();
        const OneShot closeInner(200, [&] {
            duringInner = now();
            innerAboveMenu = IsAbove(inner.Handle(), program.Menu.Handle());
            PressKey(VK_ESCAPE);
        });
        const OneShot watchInner(3000, [&] { Watchdog(inner); });
        innerResult = inner.ShowModal();
        afterInner = now();

        // Tab still moves between the outer dialog's controls.
        PressKey(VK_TAB);
        end.emplace(150, [&] {
            afterTab = GetFocus();
            outer.EndModal(ModalResult::Ok);
        });
    });
    const OneShot watchdog(8000, [&] { Watchdog(outer); });
    EXPECT_EQ(outer.ShowModal(), ModalResult::Ok);

    EXPECT_FALSE(duringBox.Outer);
    EXPECT_FALSE(duringBox.Main);
    EXPECT_FALSE(duringBox.Menu);
    EXPECT_TRUE(afterBox.Outer);
    EXPECT_FALSE(afterBox.Main);
    EXPECT_FALSE(afterBox.Menu);
    EXPECT_EQ(afterBox.Focus, outer.Cancel->Handle());

    EXPECT_EQ(innerResult, ModalResult::Cancel);
    EXPECT_TRUE(innerAboveMenu);
    EXPECT_FALSE(duringInner.Outer);
    EXPECT_FALSE(duringInner.Main);
    EXPECT_FALSE(duringInner.Menu);
    EXPECT_TRUE(afterInner.Outer);
    EXPECT_FALSE(afterInner.Main);
    EXPECT_FALSE(afterInner.Menu);
    EXPECT_EQ(afterInner.Focus, outer.Name->Handle());
    EXPECT_EQ(afterTab, outer.Ok->Handle());

    EXPECT_TRUE(IsWindowEnabled(program.Main.Handle()));
    EXPECT_TRUE(IsWindowEnabled(program.Menu.Handle()));
    EXPECT_TRUE(IsTopmost(program.Menu.Handle()));
    EXPECT_EQ(GetFocus(), program.Box->Handle());
}

// The program closing while dialogs show: the scopes name the innermost modal window (a message box from a dialog
// too), and cancelling them ends the box and the dialog as Cancel, whatever the dialog's own checks would say.
TEST(Dialog, CancellingEveryModalWindowEndsAMessageBoxAndTheDialogBelowIt) {
    ProgramWindows program;
    OkCancelDialog outer(program.Main.Handle());
    outer.EnsureCreated();
    outer.Refuse = true;
    EXPECT_FALSE(ModalScope::AnyActive());
    HWND modalDuringDialog = nullptr;
    HWND modalDuringBox = nullptr;
    HWND box = nullptr;
    std::size_t cancelled = 0;
    bool boxEnded = false;
    const OneShot nest(150, [&] {
        modalDuringDialog = ModalScope::ModalWindow();
        const OneShot cancel(200, [&] {
            box = ShownMessageBox();
            modalDuringBox = ModalScope::ModalWindow();
            cancelled = ModalScope::CancelAll();
        });
        const OneShot watchBox(3000, [&] { PostMessageW(ShownMessageBox(), WM_COMMAND, IDOK, 0); });
        MessageBoxes::Confirm(outer.Handle(), L"Nested", L"Test");
        boxEnded = true;
    });
    const OneShot watchdog(6000, [&] { Watchdog(outer); });
    EXPECT_EQ(outer.ShowModal(), ModalResult::Cancel);
    EXPECT_EQ(modalDuringDialog, outer.Handle());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(modalDuringBox, box);
    EXPECT_EQ(cancelled, 2u);
    EXPECT_TRUE(boxEnded);
    EXPECT_FALSE(ModalScope::AnyActive());
    EXPECT_EQ(ModalScope::ModalWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(program.Main.Handle()));
}

}  // namespace
}  // namespace norvane::kit::testing
