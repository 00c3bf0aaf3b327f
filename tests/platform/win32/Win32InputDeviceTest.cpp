// The Win32 input primitives against the real clipboard and keyboard layout of the system they run on.
#include "platform/win32/Win32InputDevice.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/InputMarker.h"

namespace norvane {
namespace {

// A 1x1 popup of the STATIC class that is never shown; it only gives the clipboard an owner window
// and is destroyed when the object leaves scope.
class HiddenWindow {
  public:
    HiddenWindow() {
        window_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    ~HiddenWindow() { DestroyWindow(window_); }
    HWND Get() const { return window_; }

  private:
    HWND window_;
};

// Opens the clipboard without an owner and copies CF_UNICODETEXT up to its first null; gives an
// empty string when the clipboard cannot be opened or has no text, so those cases read like empty
// text.
std::wstring ClipboardText() {
    std::wstring text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
                text = chars;
                GlobalUnlock(data);
            }
        }
        // Closing at once lets the device and later checks open the clipboard again.
        CloseClipboard();
    }
    return text;
}

TEST(Win32InputDeviceTest, PutsTextWithTerminatorAndOwner) {
    HiddenWindow owner;
    Win32InputDevice device;
    ASSERT_TRUE(device.PutTextOnClipboard(reinterpret_cast<WindowRef>(owner.Get()), u"abc \u4E16\u754C"));
    EXPECT_EQ(ClipboardText(), L"abc \u4E16\u754C");
    EXPECT_EQ(GetClipboardOwner(), owner.Get());
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    // "abc " plus two units is six units, so seven with the terminator; GE because GlobalSize can
    // report more than was allocated.
    EXPECT_GE(GlobalSize(data), 7 * sizeof(wchar_t));
    CloseClipboard();
}

TEST(Win32InputDeviceTest, EmptyTextLeavesOnlyTheTerminator) {
    HiddenWindow owner;
    Win32InputDevice device;
    ASSERT_TRUE(device.PutTextOnClipboard(reinterpret_cast<WindowRef>(owner.Get()), u"previous"));
    ASSERT_TRUE(device.PutTextOnClipboard(reinterpret_cast<WindowRef>(owner.Get()), u""));
    EXPECT_EQ(ClipboardText(), L"");
    // Empty text still leaves a CF_UNICODETEXT block holding just the terminator rather than an
    // empty clipboard.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST(Win32InputDeviceTest, ReplacesOtherFormatsAndKeepsTextOutOfHistory) {
    HiddenWindow owner;
    // Puts a block in a registered format, owned by the hidden window, to see whether the device
    // clears it.
    ASSERT_TRUE(OpenClipboard(owner.Get()));
    EmptyClipboard();
    const UINT customFormat = RegisterClipboardFormatW(L"NorvaneTestPicture");
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(SetClipboardData(customFormat, block), nullptr);
    CloseClipboard();

    Win32InputDevice device;
    ASSERT_TRUE(device.PutTextOnClipboard(reinterpret_cast<WindowRef>(owner.Get()), u"secret"));
    // The custom format is gone, so the device empties the clipboard before setting its text.
    EXPECT_FALSE(IsClipboardFormatAvailable(customFormat));
    EXPECT_EQ(ClipboardText(), L"secret");
    // Each of these registered formats is expected beside the text; the history one is read below.
    for (const wchar_t* name : {L"ExcludeClipboardContentFromMonitorProcessing", L"CanIncludeInClipboardHistory",
                                L"CanUploadToCloudClipboard"}) {
        EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(name))) << name;
    }
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE history = GetClipboardData(RegisterClipboardFormatW(L"CanIncludeInClipboardHistory"));
    ASSERT_NE(history, nullptr);
    const auto* value = static_cast<const DWORD*>(GlobalLock(history));
    ASSERT_NE(value, nullptr);
    // The history format holds a DWORD whose value is expected to be zero.
    EXPECT_EQ(*value, 0u);
    GlobalUnlock(history);
    CloseClipboard();
}

// Another thread holds the clipboard open, as a busy clipboard viewer would.
TEST(Win32InputDeviceTest, ClipboardHeldElsewhereIsReportedAndLeftAlone) {
    HiddenWindow owner;
    Win32InputDevice device;
    ASSERT_TRUE(device.PutTextOnClipboard(reinterpret_cast<WindowRef>(owner.Get()), u"before"));

    // Manual-reset events stay signalled once set, so neither wait can miss its signal.
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    struct Events {
        HANDLE opened;
        HANDLE release;
    } events{opened, release};
    // The helper thread opens the clipboard with its own window and keeps it open until release is
    // signalled or ten seconds pass.
    HANDLE holder = CreateThread(
        nullptr, 0,
        [](void* param) -> DWORD {
            auto* ev = static_cast<Events*>(param);
            HiddenWindow window;
            const BOOL ok = OpenClipboard(window.Get());
            SetEvent(ev->opened);
            WaitForSingleObject(ev->release, 10000);
            if (ok) {
                CloseClipboard();
            }
            // Exit code 0 only when the helper did open the clipboard; checked below so a helper
            // failure is not taken for the device's behaviour.
            return ok ? 0 : 1;
        },
        &events, 0, nullptr);
    // The device is called only after the helper holds the clipboard.
    ASSERT_EQ(WaitForSingleObject(opened, 10000), WAIT_OBJECT_0);

    EXPECT_FALSE(device.PutTextOnClipboard(reinterpret_cast<WindowRef>(owner.Get()), u"after"));

    SetEvent(release);
    // holderResult starts at 1, so a thread whose exit code cannot be read counts as a failed
    // helper.
    WaitForSingleObject(holder, 10000);
    DWORD holderResult = 1;
    GetExitCodeThread(holder, &holderResult);
    CloseHandle(holder);
    CloseHandle(opened);
    CloseHandle(release);
    EXPECT_EQ(holderResult, 0u) << "the helper thread could not open the clipboard";
    // The text from before the failed call is still on the clipboard.
    EXPECT_EQ(ClipboardText(), L"before");
}

TEST(Win32InputDeviceTest, ScanCodesComeFromTheKeyboardLayout) {
    Win32InputDevice device;
    // The expected code is MapVirtualKeyW's result masked to its low byte.
    EXPECT_EQ(device.VirtualKeyToScanCode(0x11), MapVirtualKeyW(0x11, MAPVK_VK_TO_VSC) & 0xFF);
    EXPECT_NE(device.VirtualKeyToScanCode(0x56), 0);  // V
    EXPECT_NE(device.VirtualKeyToScanCode(0x10), 0);  // Shift
}

TEST(Win32InputDeviceTest, PrimaryScreenSizeIsTheSystemMetrics) {
    Win32InputDevice device;
    const ScreenSize size = device.PrimaryScreenSize();
    EXPECT_EQ(size.Width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(size.Height, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GT(size.Width, 0);
}

TEST(Win32InputDeviceTest, VirtualScreenSpansThePrimaryScreen) {
    Win32InputDevice device;
    const ScreenRect desktop = device.VirtualScreen();
    const ScreenSize primary = device.PrimaryScreenSize();
    // The virtual screen must contain the primary screen at the origin: left and top at most 0,
    // right and bottom at least the primary size.
    EXPECT_LE(desktop.Left, 0);
    EXPECT_LE(desktop.Top, 0);
    EXPECT_GE(desktop.Left + desktop.Width, primary.Width);
    EXPECT_GE(desktop.Top + desktop.Height, primary.Height);
}

// What a low-level hook of this thread saw of the input events it swallowed: their extra information.
struct SeenExtraInfo {
    // Static because hook procedures are plain callbacks with no context pointer; the test clears
    // both before installing the hooks.
    static inline std::vector<ULONG_PTR> Keys;
    static inline std::vector<ULONG_PTR> Mouse;

    static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
        const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        // Negative codes are always passed on; only F24 events are swallowed, by returning 1, so
        // the synthetic key reaches no other program.
        if (code >= 0 && key.vkCode == VK_F24) {
            Keys.push_back(key.dwExtraInfo);
            return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam) {
        // Every mouse move is swallowed while the hook is installed, real moves included.
        if (code >= 0 && wParam == WM_MOUSEMOVE) {
            Mouse.push_back(reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->dwExtraInfo);
            return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

TEST(Win32InputDeviceTest, EverySynthesizedEventCarriesNorvanesMarker) {
    SeenExtraInfo::Keys.clear();
    SeenExtraInfo::Mouse.clear();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Thread id 0 installs global low-level hooks.
    const HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, SeenExtraInfo::KeyboardProc, instance, 0);
    const HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, SeenExtraInfo::MouseProc, instance, 0);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(mouse, nullptr);
    Win32InputDevice device;
    device.KeyEvent(VK_F24, device.VirtualKeyToScanCode(VK_F24), 0);
    device.KeyEvent(VK_F24, device.VirtualKeyToScanCode(VK_F24), kKeyEventKeyUp);
    device.MouseEvent(kMouseEventMove, 0, 0);
    // The hooks are called while this thread handles messages.
    for (int i = 0; i < 100 && (SeenExtraInfo::Keys.size() < 2 || SeenExtraInfo::Mouse.empty()); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    // The hooks go before the checks, so mouse moves are no longer swallowed whatever the outcome.
    UnhookWindowsHookEx(keyboard);
    UnhookWindowsHookEx(mouse);
    // Key down and key up each carry the marker in dwExtraInfo, and so does the mouse move.
    EXPECT_EQ(SeenExtraInfo::Keys, (std::vector<ULONG_PTR>{kNorvaneInputMarker, kNorvaneInputMarker}));
    EXPECT_EQ(SeenExtraInfo::Mouse, (std::vector<ULONG_PTR>{kNorvaneInputMarker}));
}

}  // namespace
}  // namespace norvane
