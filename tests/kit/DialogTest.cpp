// Modal dialogs: results, the disabled owner, keyboard handling and the owner's topmost state.
#include <gtest/gtest.h>

#include "KitTestSupport.h"
#include "kit/Dialog.h"
#include "kit/Edit.h"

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

}  // namespace
}  // namespace norvane::kit::testing
