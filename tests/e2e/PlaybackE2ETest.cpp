// Norvane's playback seen from outside: a target program holds the keyboard focus, a play panel in another process
// is clicked with synthesized input, and the target must receive the text's steps while keeping the focus.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PlayPanel.h"
#include "Screenshot.h"
#include "TargetWindow.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

// Upper wait for the play panel to appear and for playback to reach its expected result.
constexpr DWORD kStepTimeoutMs = 15000;

// GetEnvironmentVariableW returns 0 for an unset name and the needed size, at least the buffer
// size, when the value does not fit; both cases give an empty string.
std::wstring EnvironmentValue(const wchar_t* name) {
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(name, buffer, MAX_PATH * 2);
    return length > 0 && length < MAX_PATH * 2 ? std::wstring(buffer, length) : std::wstring();
}

// Keeps the trailing separator so a file name can be appended directly; with no separator, npos +
// 1 wraps to 0 and the result is empty.
std::wstring ModuleFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// The extra character leaves room for the terminator; the string is then cut to the count actually
// copied.
std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Empty when the clipboard cannot be opened or holds no Unicode text. The tests compare it with
// the last text step played.
std::wstring ClipboardText() {
    std::wstring text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
                text = chars;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return text;
}

// A text info on one line: line breaks are ignored when decoding, and the host reads one text per line.
std::string OneLine(const std::u16string& textInfo) {
    // Each UTF-16 unit becomes one byte and PlayHost widens each byte back, so only units below
    // 128 pass through unchanged.
    std::string out;
    for (const char16_t unit : textInfo) {
        if (unit != u'\r' && unit != u'\n') {
            out.push_back(static_cast<char>(unit));
        }
    }
    return out;
}

class PlaybackE2ETest : public ::testing::Test {
  protected:
    // Every test starts with the target in the foreground and the first edit control focused;
    // later checks compare against these handles, so a failure here stops the test.
    void SetUp() override {
        target_ = e2e::CreateTargetWindow(100, 100, 620, 420);
        ASSERT_NE(target_, nullptr);
        const DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        edit1_ = CreateWindowExW(0, L"EDIT", L"", editStyle, 10, 10, 580, 160, target_, nullptr, nullptr, nullptr);
        edit2_ = CreateWindowExW(0, L"EDIT", L"", editStyle, 10, 190, 580, 160, target_, nullptr, nullptr, nullptr);
        ASSERT_NE(edit1_, nullptr);
        ASSERT_NE(edit2_, nullptr);
        SetForegroundWindow(target_);
        SetFocus(edit1_);
        Pump(300);
        ASSERT_EQ(GetForegroundWindow(), target_) << "the target program could not take the foreground";
        ASSERT_EQ(GetFocus(), edit1_);
    }

    // WM_CLOSE lets the panel destroy itself, and its WM_DESTROY posts the activation count as the
    // host's exit code, which is checked here. A host still running after 10 seconds is killed and
    // reported.
    void TearDown() override {
        if (host_.hProcess != nullptr) {
            if (panel_ != nullptr) {
                PostMessageW(panel_, WM_CLOSE, 0, 0);
            }
            DWORD exitCode = 0;
            if (WaitForSingleObject(host_.hProcess, 10000) == WAIT_OBJECT_0) {
                GetExitCodeProcess(host_.hProcess, &exitCode);
                EXPECT_EQ(exitCode, 0u) << "the play panel was activated " << exitCode << " time(s)";
            } else {
                TerminateProcess(host_.hProcess, 1);
                ADD_FAILURE() << "the play panel did not close";
            }
            CloseHandle(host_.hProcess);
            CloseHandle(host_.hThread);
        }
        EXPECT_EQ(foregroundLosses_, 0) << "the target program lost the foreground during playback";
        if (target_ != nullptr) {
            DestroyWindow(target_);
        }
        if (!textsFile_.empty()) {
            DeleteFileW(textsFile_.c_str());
        }
    }

    // Starts the play panel in its own process with one row per text.
    void StartPanel(const std::vector<std::pair<std::string, std::u16string>>& texts) {
        wchar_t tempFolder[MAX_PATH];
        GetTempPathW(MAX_PATH, tempFolder);
        textsFile_ = std::wstring(tempFolder) + L"norvane-e2e-texts.txt";
        {
            std::ofstream file(std::filesystem::path(textsFile_), std::ios::binary);
            for (const auto& [caption, textInfo] : texts) {
                file << caption << '\t' << OneLine(textInfo) << '\n';
            }
        }
        // The host executable is expected beside the test executable, and the texts file is its
        // only argument.
        std::wstring commandLine = L"\"" + ModuleFolder() + L"norvane_play_host.exe\" \"" + textsFile_ + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(
            CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &host_))
            << "cannot start the play host: " << GetLastError();
        // Waits until a window of the panel's class exists and is visible. Foreground watching
        // starts only after the check below, so showing the panel is judged separately from
        // playback.
        Pump(kStepTimeoutMs, [this] {
            panel_ = FindWindowW(PlayPanel::kClassName, nullptr);
            return panel_ != nullptr && IsWindowVisible(panel_);
        });
        ASSERT_NE(panel_, nullptr) << "the play panel did not appear";
        Pump(300);
        ASSERT_EQ(GetForegroundWindow(), target_) << "showing the play panel took the foreground";
        watchForeground_ = true;
    }

    // A real left click, through the system's input queue, in the middle of a panel row.
    void ClickRow(int row) {
        const RECT rect = PlayPanel::RowRect(GetDpiForWindow(panel_), row);
        POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(panel_, &point);
        const double width = GetSystemMetrics(SM_CXSCREEN);
        const double height = GetSystemMetrics(SM_CYSCREEN);
        INPUT inputs[3]{};
        inputs[0].type = INPUT_MOUSE;
        // Absolute mouse coordinates are normalised to 0 to 65535 across the primary screen: on a
        // 1920-pixel-wide screen, x = 960 gives 960 × 65536 / 1920 = 32768.
        inputs[0].mi.dx = static_cast<LONG>(point.x * 65536.0 / width + 0.5);
        inputs[0].mi.dy = static_cast<LONG>(point.y * 65536.0 / height + 0.5);
        inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        inputs[1].type = INPUT_MOUSE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[2].type = INPUT_MOUSE;
        inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        // SendInput returns how many events it inserted; fewer than 3 means the click was blocked.
        ASSERT_EQ(SendInput(3, inputs, sizeof(INPUT)), 3u);
    }

    // Runs this thread's message loop for up to `ms`, or until `done` holds; watches the foreground meanwhile.
    bool Pump(DWORD ms, const std::function<bool()>& done = {}) {
        const ULONGLONG end = GetTickCount64() + ms;
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            // Counts each pass in which another window is in the foreground, so a single loss
            // lasting 100 ms adds about ten.
            if (watchForeground_ && GetForegroundWindow() != target_) {
                ++foregroundLosses_;
            }
            // `done` is checked after queued messages are dispatched and before the timeout, so a
            // condition that already holds returns true even with ms of 0.
            if (done && done()) {
                return true;
            }
            if (GetTickCount64() >= end) {
                return false;
            }
            // Sleeps up to 10 ms, waking early when input or a message arrives.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

    // Screen coordinates, as the mouse step needs them.
    POINT ScreenCentreOf(HWND control) const {
        RECT rect;
        GetWindowRect(control, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    HWND target_ = nullptr;
    HWND edit1_ = nullptr;
    HWND edit2_ = nullptr;
    HWND panel_ = nullptr;
    PROCESS_INFORMATION host_{};
    std::wstring textsFile_;
    bool watchForeground_ = false;
    int foregroundLosses_ = 0;
};

TEST_F(PlaybackE2ETest, StepsReachTheFocusedWindowInOrderWithModifiersAndMouse) {
    const POINT inEdit2 = ScreenCentreOf(edit2_);
    const std::vector<TKeyInfo> steps = {
        TKeyInfo::MakeText(u"Hello, \u4E16\u754C", 100),
        TKeyInfo::MakeKeystroke(0x09, u"Tab", false, false, false, 100),
        TKeyInfo::MakeText(u"first line\r\nsecond line", 100),
        TKeyInfo::MakeKeystroke(0x24, u"Home", false, false, true, 100),
        TKeyInfo::MakeText(u"X", 100),
        TKeyInfo::MakeMouse(kMouseLeftClick, inEdit2.x, inEdit2.y, 200),
        TKeyInfo::MakeText(u"end", 0),
    };
    StartPanel({{"Sequence", EncodeTextInfo(steps)}});

    ClickRow(0);
    // Waits for the last step's text in the second edit, which can only arrive after the mouse
    // step moved the focus there.
    Pump(kStepTimeoutMs, [this] { return WindowText(edit2_) == L"end"; });

    // The expected text has "X" in place of "second line", which the Home keystroke with its set
    // flag followed by the "X" step must produce.
    EXPECT_EQ(WindowText(edit1_), L"Hello, \u4E16\u754C\tfirst line\r\nX");
    EXPECT_EQ(WindowText(edit2_), L"end");
    EXPECT_EQ(GetFocus(), edit2_) << "the mouse step did not click into the second edit control";
    EXPECT_EQ(ClipboardText(), L"end");
    EXPECT_EQ(GetForegroundWindow(), target_);

    // A screenshot is saved only when NORVANE_SCREENSHOTS names a folder.
    const std::wstring folder = EnvironmentValue(L"NORVANE_SCREENSHOTS");
    if (!folder.empty()) {
        CreateDirectoryW(folder.c_str(), nullptr);
        EXPECT_TRUE(e2e::SaveScreenshot(folder + L"/e2e_playback.png"));
    }
}

TEST_F(PlaybackE2ETest, ClickingAgainWhilePlayingRestartsFromTheFirstStep) {
    // "A" is followed by a 1500 ms pause before "B", leaving time to click again between them.
    const std::vector<TKeyInfo> slow = {TKeyInfo::MakeText(u"A", 1500), TKeyInfo::MakeText(u"B", 0)};
    const std::vector<TKeyInfo> other = {TKeyInfo::MakeText(u"other", 0)};
    StartPanel({{"Other", EncodeTextInfo(other)}, {"Slow", EncodeTextInfo(slow)}});

    ClickRow(1);
    ASSERT_TRUE(Pump(kStepTimeoutMs, [this] { return WindowText(edit1_) == L"A"; }));
    // 300 ms is well inside the 1500 ms pause, so the second click lands while the first run is
    // still waiting to type "B".
    Pump(300);
    ClickRow(1);
    Pump(kStepTimeoutMs, [this] { return WindowText(edit1_).size() >= 3; });
    // Long enough for the abandoned first run's "B" to have shown up, had it not been abandoned.
    Pump(2000);
    // A restart types "A" again and then one "B": "AAB". A first run still going would have added
    // another "B".
    EXPECT_EQ(WindowText(edit1_), L"AAB");
    EXPECT_EQ(ClipboardText(), L"B");
}

}  // namespace
}  // namespace norvane
