// The mouse dialog and the capture of a mouse step's position under Wine, driven from outside with real input:
// another program's window on a thread of its own shows which keys got past the keyboard hook.
#include "app/editor/MouseCapture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DialogTestSupport.h"
#include "Screenshot.h"
#include "app/editor/TFmMouse.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "kit/WindowDpi.h"
#include "platform/win32/InputMarker.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

using kit::ModalResult;
using testing::MessageBoxRecorder;
using testing::ShowWithSteps;
using testing::TextOf;

// The capture is started with this title, and WaitForDialog and CaptureWhile find its dialog by
// exact title with FindWindowW, so no other top-level window may carry it.
constexpr wchar_t kCaption[] = L"Capture test: Left Click";
// A key that the capture must let through to another program, unlike the user's Enter; the
// virtual-key code of a letter equals its uppercase character.
constexpr WORD kVkA = 'A';

// One recorded key message; the defaulted == lets EXPECT_EQ compare whole recordings, in order.
struct KeyMessage {
    UINT Message;
    WPARAM Key;
    bool operator==(const KeyMessage&) const = default;
};

// Another program: a window of its own thread that records the key messages it receives.
class OtherProgram {
  public:
    // Spins until Run has created the window and stored its thread id, so Window() never returns
    // null and the destructor never posts WM_QUIT to thread id 0; ready_ is atomic and set last,
    // so both values are visible here once it reads true.
    OtherProgram() {
        thread_ = std::thread([this] { Run(); });
        while (!ready_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~OtherProgram() {
        // WM_QUIT ends the GetMessageW loop in Run, which then destroys the window on the thread
        // that owns it; join waits for that before the members go.
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    // Copying is refused because the thread lambda and the window's GWLP_USERDATA both hold this
    // object's address.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    HWND Window() const { return window_; }
    // As a person clicking into it would make it: the foreground and the keyboard focus, taken on its own thread.
    void TakeForeground() const {
        // SendMessageW to another thread's window blocks until that thread's procedure has handled
        // it, so SetForegroundWindow and SetFocus run on the window's own thread; then up to 100
        // checks 10 ms apart, one second, wait for the change, and the method returns quietly if
        // it never comes.
        SendMessageW(window_, kTakeForegroundMessage, 0, 0);
        for (int i = 0; i < 100 && GetForegroundWindow() != window_; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Returns a copy taken under the lock, since Procedure appends on the window's thread while
    // tests read from theirs.
    std::vector<KeyMessage> Keys() const {
        const std::lock_guard lock(mutex_);
        return keys_;
    }
    // Waits up to two seconds for the count of recorded key messages to reach count.
    bool WaitForKeys(std::size_t count) const {
        // count is cumulative since construction, and more than count also succeeds: 2 means A's
        // down and up, 4 adds an Enter press and release.
        for (int i = 0; i < 200; ++i) {
            if (Keys().size() >= count) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

  private:
    // A private message from the WM_APP range, used by TakeForeground to run the focus change on
    // this window's thread.
    static constexpr UINT kTakeForegroundMessage = WM_APP + 5;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Checked before the user-data lookup, so it works regardless of whether self is set.
        if (message == kTakeForegroundMessage) {
            SetForegroundWindow(window);
            SetFocus(window);
            return 0;
        }
        // self is null for the messages sent during CreateWindowExW, before Run stores the
        // pointer; the check below skips them.
        auto* self = reinterpret_cast<OtherProgram*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Only Enter and A are recorded, so the expectations compare exactly these keys and ignore
        // any other key messages.
        if (self != nullptr && (message == WM_KEYDOWN || message == WM_KEYUP) &&
            (wParam == VK_RETURN || wParam == kVkA)) {
            const std::lock_guard lock(self->mutex_);
            self->keys_.push_back({message, wParam});
        }
        // Recorded or not, every message still goes to the default procedure.
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void Run() {
        // The result of RegisterClassExW is not checked: a later OtherProgram in the same process
        // finds the class already registered by this module with the same procedure, and
        // CreateWindowExW still uses it.
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // COLOR_WINDOW + 1 is the Win32 way of naming a system colour as a class brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = L"NorvaneCaptureOtherProgram";
        RegisterClassExW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"Other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20,
                                  20, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        threadId_ = GetCurrentThreadId();
        // Set only after window_ and threadId_ are written, which the constructor's wait relies
        // on.
        ready_ = true;
        MSG message{};
        // GetMessageW returns 0 on WM_QUIT and -1 on error; the > 0 test leaves the loop on both.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        DestroyWindow(window_);
    }

    std::thread thread_;
    std::atomic<bool> ready_ = false;
    DWORD threadId_ = 0;
    HWND window_ = nullptr;
    // Mutable so that the const Keys() can lock it; it guards keys_, written on the window's
    // thread and read on others.
    mutable std::mutex mutex_;
    std::vector<KeyMessage> keys_;
};

// One key event as the keyboard delivers it; extraInfo marks it as Norvane's own when it is kNorvaneInputMarker.
void SendKey(WORD key, bool release, ULONG_PTR extraInfo = 0) {
    // SendInput puts the event into the system input stream as a keyboard would, so low-level
    // keyboard hooks see it before any window does.
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // The scan code is mapped from the virtual key so the event carries both, as a real key press
    // does.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    // A low-level keyboard hook receives this value as the dwExtraInfo of its KBDLLHOOKSTRUCT;
    // that is where the capture can read the marker.
    input.ki.dwExtraInfo = extraInfo;
    SendInput(1, &input, sizeof input);
}

// A person's key press: down, a tenth of a second, up.
void PressLikeAPerson(WORD key, ULONG_PTR extraInfo = 0) {
    // The press and release are separate events 100 ms apart, so a hook sees them as two calls,
    // not one.
    SendKey(key, false, extraInfo);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SendKey(key, true, extraInfo);
}

// The mouse dialog of the running capture, waited for up to ten seconds; then up to two seconds more for it to be
// activated, so that it takes the foreground from nobody later.
HWND WaitForDialog() {
    // Up to 1000 checks 10 ms apart, ten seconds, for a visible window with kCaption; if none
    // appears the function returns null and CaptureWhile runs no driver.
    HWND dialog = nullptr;
    for (int i = 0; i < 1000 && dialog == nullptr; ++i) {
        const HWND found = FindWindowW(nullptr, kCaption);
        if (found != nullptr && IsWindowVisible(found)) {
            dialog = found;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Up to 200 further checks, two seconds, for the dialog to be foreground; if it never is, the
    // dialog is still returned.
    for (int i = 0; i < 200 && dialog != nullptr && GetForegroundWindow() != dialog; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A short fixed pause after activation before the driver starts sending input.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return dialog;
}

// Handles this thread's messages for a while, so that a keyboard hook of this thread would be called.
void PumpFor(std::chrono::milliseconds duration) {
    // A low-level keyboard hook is called on the thread that installed it, through that thread's
    // message loop, so this thread must keep handling messages for the hook to run.
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        // With no handles, this waits up to 10 ms for any input or message on this thread's queue,
        // so the loop does not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        kit::testing::PumpMessages();
    }
}

// Installs the real hook through a procedure that counts its calls, and remembers the handle, so a test can tell
// whether the hook is still there.
struct CountingInstaller {
    // Static because a HOOKPROC is a plain function pointer with no room for context; Real is the
    // capture's own procedure, which Procedure calls unchanged.
    static inline HOOKPROC Real = nullptr;
    static inline std::atomic<int> Calls = 0;
    static inline HHOOK Installed = nullptr;

    static LRESULT CALLBACK Procedure(int code, WPARAM wParam, LPARAM lParam) {
        ++Calls;
        return Real(code, wParam, lParam);
    }
    static HHOOK Install(HOOKPROC real) {
        Real = real;
        // The handle is kept after the capture unhooks it, so a test can pass it to
        // UnhookWindowsHookEx, which returns FALSE for a hook already removed.
        Installed = InstallLowLevelKeyboardHook(Procedure);
        return Installed;
    }
};

// A top-level stand-in window: the editor (an ordinary window) or the main window (topmost, tool, no-activate).
HWND MakeStandIn(const wchar_t* title, DWORD exStyle, bool visible) {
    // STATIC is a predefined window class, so no registration is needed; visible only sets whether
    // the window starts shown.
    return CreateWindowExW(exStyle, L"STATIC", title, WS_POPUP | WS_CAPTION | (visible ? WS_VISIBLE : 0), 420, 40, 200,
                           120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

class MouseCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Swaps in the counting installer and keeps the previous one for TearDown; the static
        // counters are shared by all tests, so they are reset here.
        previous_ = SetKeyboardHookInstaller(CountingInstaller::Install);
        CountingInstaller::Calls = 0;
        CountingInstaller::Installed = nullptr;
        // A known value: tests expect it back in the result, and unchanged in the settings when
        // the capture is cancelled.
        settings_.MouseWaitingTime = 250;
    }
    void TearDown() override {
        SetKeyboardHookInstaller(previous_);
        DestroyWindow(editor_);
        DestroyWindow(main_);
    }

    // The editor is made foreground first, as when the user starts the capture from it; a later
    // test expects it to have the foreground again afterwards.
    void MakeWindows(bool mainVisible) {
        editor_ = MakeStandIn(L"Editor stand-in", 0, true);
        main_ = MakeStandIn(L"Main window stand-in", WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, mainVisible);
        SetForegroundWindow(editor_);
    }

    // Passing no waiting time leaves the dialog to start from settings_: the first test expects
    // the result's 250, the value set in SetUp.
    std::optional<MouseCaptureResult> Capture(std::optional<int> waitingTime = std::nullopt) {
        return CaptureMouseStep(
            MouseCaptureRequest{
                .Editor = editor_, .MainWindow = main_, .Caption = kCaption, .WaitingTime = waitingTime},
            settings_, strings_);
    }

    // Runs the capture on this thread while driver acts from another, as a person at the keyboard would.
    std::optional<MouseCaptureResult> CaptureWhile(const std::function<void(HWND dialog)>& driver,
                                                   std::optional<int> waitingTime = std::nullopt) {
        // done is written only after Capture returns on this thread; the person thread reads it to
        // stop its watch loop.
        std::atomic<bool> done = false;
        std::thread person([&] {
            if (const HWND dialog = WaitForDialog()) {
                driver(dialog);
            }
            // Whatever happened, the capture must end for the test to go on.
            for (int i = 0; !done; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const HWND dialog = FindWindowW(nullptr, kCaption);
                if (i >= 20 && dialog != nullptr && IsWindowVisible(dialog)) {
                    PostMessageW(dialog, WM_CLOSE, 0, 0);
                }
            }
        });
        // Capture's modal loop runs on this thread, which is also where the hook is installed, so
        // the hook is called while this call is running.
        std::optional<MouseCaptureResult> result = Capture(waitingTime);
        done = true;
        // Joined before returning, as the lambda holds references to done, driver and this frame.
        person.join();
        return result;
    }

    Settings settings_;
    LanguageStrings strings_ = ComputeLanguageStrings(StringTable{});
    HWND editor_ = nullptr;
    HWND main_ = nullptr;

  private:
    KeyboardHookInstaller previous_;
};

// Order matters: A and a marked Enter must reach the other program while the hook is in place, and
// only then does the user's unmarked Enter end the capture.
TEST_F(MouseCaptureTest, EnterTakesThePointerPositionAndNeitherItsPressNorItsReleaseReachesAnotherProgram) {
    MakeWindows(true);
    OtherProgram other;
    bool editorHidden = false;
    bool mainHidden = false;
    bool otherKeyArrived = false;
    bool norvanesEnterArrived = false;
    std::vector<KeyMessage> beforeEnter;
    const std::optional<MouseCaptureResult> result = CaptureWhile([&](HWND dialog) {
        editorHidden = !IsWindowVisible(editor_);
        mainHidden = !IsWindowVisible(main_);
        other.TakeForeground();
        PressLikeAPerson(kVkA);
        otherKeyArrived = other.WaitForKeys(2);
        // Norvane's own playback of Enter (a text played by its hotkey while capturing) is not the user's.
        PressLikeAPerson(VK_RETURN, kNorvaneInputMarker);
        norvanesEnterArrived = other.WaitForKeys(4);
        beforeEnter = other.Keys();
        // If the marked Enter already ended the capture, no user Enter is sent and the ASSERT on
        // result reports it.
        if (!IsWindowVisible(dialog)) {
            return;
        }
        // Set just before the press, so the position the result reports is the pointer's at the
        // moment Enter goes down.
        SetCursorPos(137, 91);
        PressLikeAPerson(VK_RETURN);
    });

    EXPECT_TRUE(editorHidden);
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(otherKeyArrived);
    EXPECT_TRUE(norvanesEnterArrived);
    const std::vector<KeyMessage> expected = {
        {WM_KEYDOWN, kVkA}, {WM_KEYUP, kVkA}, {WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}};
    EXPECT_EQ(beforeEnter, expected);
    ASSERT_TRUE(result.has_value()) << "the marked Enter ended the capture, or the user's did not";
    EXPECT_EQ(result->Position.x, 137);
    EXPECT_EQ(result->Position.y, 91);
    EXPECT_EQ(result->WaitingTime, 250);
    EXPECT_EQ(settings_.MouseWaitingTime, 250);

    // The user's Enter, press and release, reached nobody.
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(other.Keys(), expected);

    // The hook is gone: the system no longer knows its handle, it is called no more, and Enter reaches the other
    // program again.
    EXPECT_FALSE(UnhookWindowsHookEx(CountingInstaller::Installed));
    const int calls = CountingInstaller::Calls;
    // Sent from another thread while this one pumps: a hook still installed here would be called
    // during PumpFor and raise Calls, and Enter's down and up would not bring the count to six.
    std::thread later([&] {
        other.TakeForeground();
        PressLikeAPerson(VK_RETURN);
    });
    PumpFor(std::chrono::milliseconds(600));
    later.join();
    EXPECT_TRUE(other.WaitForKeys(6));
    EXPECT_EQ(CountingInstaller::Calls, calls);
}

TEST_F(MouseCaptureTest, WindowsComeBackAsTheyWereAndTheEditorTakesTheForeground) {
    // Runs once with the main window shown and once hidden; each round makes fresh windows and
    // destroys them, and the nulled handles leave TearDown nothing more to destroy.
    for (const bool mainVisible : {true, false}) {
        MakeWindows(mainVisible);
        const std::optional<MouseCaptureResult> result = CaptureWhile([](HWND) { PressLikeAPerson(VK_RETURN); });
        PumpFor(std::chrono::milliseconds(100));
        EXPECT_TRUE(result.has_value()) << "main window visible: " << mainVisible;
        EXPECT_EQ(IsWindowVisible(main_) != FALSE, mainVisible) << "main window visible: " << mainVisible;
        // Topmost is expected in both rounds, even when the main window stays hidden.
        EXPECT_TRUE(kit::testing::IsTopmost(main_)) << "main window visible: " << mainVisible;
        EXPECT_TRUE(IsWindowVisible(editor_)) << "main window visible: " << mainVisible;
        EXPECT_EQ(GetForegroundWindow(), editor_) << "main window visible: " << mainVisible;
        EXPECT_EQ(FindWindowW(nullptr, kCaption), nullptr) << "the dialog is freed";
        DestroyWindow(editor_);
        DestroyWindow(main_);
        editor_ = main_ = nullptr;
    }
}

TEST_F(MouseCaptureTest, ClosingTheDialogCancelsAndRemovesTheHook) {
    MakeWindows(true);
    std::wstring waitingTimeShown;
    const std::optional<MouseCaptureResult> result = CaptureWhile(
        [&](HWND dialog) {
            // The first tab stop of the dialog is read, and must show the 4321 passed to the
            // capture rather than the settings' 250.
            waitingTimeShown = TextOf(GetNextDlgTabItem(dialog, nullptr, FALSE));
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        },
        4321);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(waitingTimeShown, L"4321");
    EXPECT_EQ(settings_.MouseWaitingTime, 250) << "written only when a position is captured";
    EXPECT_FALSE(UnhookWindowsHookEx(CountingInstaller::Installed));
    EXPECT_TRUE(IsWindowVisible(main_));
    EXPECT_TRUE(IsWindowVisible(editor_));
}

// Only the press is sent before the capture returns: the hook must then wait for a release that
// never comes, and give up after about a second.
TEST_F(MouseCaptureTest, AnEnterNeverReleasedKeepsTheHookForAboutASecondOnly) {
    MakeWindows(true);
    OtherProgram other;
    const auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration captured{};
    const std::optional<MouseCaptureResult> result = CaptureWhile([&](HWND) {
        other.TakeForeground();
        SendKey(VK_RETURN, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // A repeat of the held key captures nothing more and reaches nobody.
        SendKey(VK_RETURN, false);
        captured = std::chrono::steady_clock::now() - started;
    });
    const auto returned = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(result.has_value());
    // captured is taken about 100 ms after the press, so a wait of about a second from the press
    // leaves about 900 ms; 700 allows for timing.
    EXPECT_GE(returned - captured, std::chrono::milliseconds(700)) << "the hook waited for the release";
    EXPECT_FALSE(UnhookWindowsHookEx(CountingInstaller::Installed));
    EXPECT_TRUE(other.Keys().empty());
    // The key comes up again for whoever has the focus now.
    SendKey(VK_RETURN, true);
    PumpFor(std::chrono::milliseconds(100));
}

TEST_F(MouseCaptureTest, AHookTheSystemRefusesIsToldAndNothingIsHidden) {
    MakeWindows(true);
    // An installer that refuses, as the system would; no dialog appears, so Capture is called
    // directly instead of through CaptureWhile.
    SetKeyboardHookInstaller([](HOOKPROC) -> HHOOK { return nullptr; });
    const MessageBoxRecorder boxes;
    const std::optional<MouseCaptureResult> result = Capture();
    EXPECT_FALSE(result.has_value());
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, Wide(strings_.Mouse.The_Enter_key_cannot_be_watched_Str));
    EXPECT_EQ(boxes.Boxes[0].Caption, Wide(strings_.Shared.Information_Str));
    EXPECT_EQ(boxes.Boxes[0].Owner, editor_);
    EXPECT_TRUE(IsWindowVisible(editor_));
    EXPECT_TRUE(IsWindowVisible(main_));
    EXPECT_EQ(FindWindowW(nullptr, kCaption), nullptr);
}

class MouseDialogTest : public ::testing::Test {
  protected:
    Settings settings_;
};

TEST_F(MouseDialogTest, IsATopmostOwnerlessDialogCentredOnTheScreen) {
    TFmMouse dialog(settings_);
    dialog.EnsureCreated();
    // The expected client size is the dialog's unit size scaled to its own DPI.
    const SIZE client = kit::ScaleSize(TFmMouse::kClientUnits, dialog.Dpi());
    RECT clientRect{};
    GetClientRect(dialog.Handle(), &clientRect);
    EXPECT_EQ(clientRect.right, client.cx);
    EXPECT_EQ(clientRect.bottom, client.cy);
    EXPECT_TRUE(kit::testing::IsTopmost(dialog.Handle()));
    EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), nullptr);
    RECT window{};
    GetWindowRect(dialog.Handle(), &window);
    // Centred with integer division: on a 1280-pixel screen a 300-pixel window must start at (1280
    // - 300) / 2 = 490.
    EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - (window.right - window.left)) / 2);
    EXPECT_EQ(window.top, (GetSystemMetrics(SM_CYSCREEN) - (window.bottom - window.top)) / 2);
}

TEST_F(MouseDialogTest, TheWaitingTimeIsClampedAndDefaultIsEnabledExactlyAwayFromOneHundred) {
    // Starting at the default, 100, so the Default button begins disabled.
    settings_.MouseWaitingTime = 100;
    TFmMouse dialog(settings_);
    dialog.EnsureCreated();
    WaitingTimeControl& waiting = *dialog.WaitingTime;
    const HWND edit = waiting.SpinEditWaitingTime.Handle();
    EXPECT_FALSE(waiting.BtnDefault.IsEnabled());
    struct Case {
        const wchar_t* Typed;
        int Value;
        const wchar_t* Shown;
    };
    // Each case is typed text, the value then read and the text then shown: 0 stays shown but
    // reads as 1, an empty box reads as 1, and of nine digits only the first eight are taken.
    const Case cases[] = {
        {L"99", 99, L"99"},
        {L"100", 100, L"100"},
        {L"0", 1, L"0"},
        {L"", 1, L""},
        // Eight digits at most; the ninth is refused.
        {L"123456789", 12345678, L"12345678"},
        {L"99999999", 99999999, L"99999999"},
    };
    for (const Case& c : cases) {
        // Cleared first so that each case starts from an empty box.
        SetWindowTextW(edit, L"");
        testing::Type(edit, c.Typed);
        EXPECT_EQ(waiting.Value(), c.Value) << c.Typed;
        EXPECT_EQ(TextOf(edit), c.Shown) << c.Typed;
        // The Default button tracks the value: enabled exactly when it is not 100.
        EXPECT_EQ(waiting.BtnDefault.IsEnabled(), c.Value != 100) << c.Typed;
    }
    testing::Click(waiting.BtnDefault);
    EXPECT_EQ(waiting.Value(), 100);
    EXPECT_FALSE(waiting.BtnDefault.IsEnabled());
    // Set directly, beyond the eight digits typing allows, and kept as given.
    waiting.SetValue(2000000000);
    EXPECT_EQ(waiting.Value(), 2000000000);
    EXPECT_TRUE(waiting.BtnDefault.IsEnabled());
}

TEST_F(MouseDialogTest, ShowsTheLivePositionAndAClickOnItActivatesNothing) {
    OtherProgram other;
    TFmMouse dialog(settings_);
    dialog.EnsureCreated();
    dialog.ApplyStrings(ComputeLanguageStrings(StringTable{}));
    bool dialogWasActive = false;
    HWND foregroundAfterClick = nullptr;
    std::wstring x;
    std::wstring y;
    const ModalResult result = ShowWithSteps(
        dialog, {[&] {
                     dialogWasActive = GetForegroundWindow() == dialog.Handle();
                     SetCursorPos(211, 123);
                 },
                 [&] {
                     x = dialog.LabelXValue->Text();
                     y = dialog.LabelYValue->Text();
                     other.TakeForeground();
                 },
                 [&] {
                     RECT window{};
                     GetWindowRect(dialog.Handle(), &window);
                     // A point inside the dialog, 30 pixels from its left edge and 20 above its
                     // bottom; after the click the other program must still be foreground.
                     kit::testing::ClickWithMouse(POINT{window.left + 30, window.bottom - 20});
                 },
                 [&] { foregroundAfterClick = GetForegroundWindow(); }, [&] { dialog.EndModal(ModalResult::Cancel); }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_TRUE(dialogWasActive) << "activated when it opens, so its waiting time can be typed";
    EXPECT_EQ(x, L"211");
    EXPECT_EQ(y, L"123");
    EXPECT_EQ(foregroundAfterClick, other.Window());
}

TEST_F(MouseDialogTest, TheHookGoesWithTheDialogWindowAndWithTheObject) {
    // Both orders are tried: window destroyed before the object, and the object destroyed with its
    // window still there; either way the hook handle must be invalid afterwards.
    for (const bool destroyWindowFirst : {true, false}) {
        HHOOK installed = nullptr;
        {
            TFmMouse dialog(settings_);
            // The installer records the handle it got, so it can be tested after the dialog is
            // gone.
            ASSERT_TRUE(dialog.InstallKeyboardHook([&](HOOKPROC procedure) {
                installed = InstallLowLevelKeyboardHook(procedure);
                return installed;
            }));
            EXPECT_TRUE(dialog.HasKeyboardHook());
            if (destroyWindowFirst) {
                DestroyWindow(dialog.Handle());
                EXPECT_FALSE(dialog.HasKeyboardHook());
            }
        }
        EXPECT_FALSE(UnhookWindowsHookEx(installed)) << "destroy window first: " << destroyWindowFirst;
    }
}

TEST_F(MouseDialogTest, Screenshot) {
    settings_.MouseWaitingTime = 250;
    TFmMouse dialog(settings_);
    dialog.EnsureCreated();
    dialog.ApplyStrings(ComputeLanguageStrings(StringTable{}));
    // The title a capture of a left click would give the dialog.
    SetWindowTextW(dialog.Handle(), L"Left Click");
    bool saved = false;
    const std::wstring name = L"mouse-dialog-" + std::to_wstring(dialog.Dpi()) + L"dpi.png";
    const ModalResult result =
        ShowWithSteps(dialog, {[] { SetCursorPos(640, 360); }, [] {},
                               [&] {
                                   saved = e2e::SaveScreenshot((testing::ScreenshotFolder() / name).wstring());
                                   dialog.EndModal(ModalResult::Cancel);
                               }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace norvane
