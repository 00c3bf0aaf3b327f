// What the end-to-end tests of the real Norvane.exe share: a copy run from its own temporary folder (data and
// settings beside it), its main window found by the instance name, real input, screenshots, windows and files.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "TargetWindow.h"
#include "core/DataFile.h"
#include "core/DataStore.h"
#include "core/DataTree.h"
#include "core/DefaultLibrary.h"
#include "core/Instance.h"
#include "platform/win32/Win32FileStore.h"

namespace norvane::e2e {

namespace fs = std::filesystem;

inline constexpr DWORD kStartTimeoutMs = 20000;
inline constexpr DWORD kExitTimeoutMs = 10000;
inline constexpr std::uint8_t kRed[3] = {255, 0, 0};

inline std::wstring EnvironmentValue(const wchar_t* name) {
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(name, buffer, MAX_PATH * 2);
    return length > 0 && length < MAX_PATH * 2 ? std::wstring(buffer, length) : std::wstring();
}

inline std::u16string ToU16(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

inline std::wstring ToWide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

inline std::wstring WindowText(HWND window) {
    wchar_t buffer[1024];
    // Across processes GetWindowTextW only reads captions; WM_GETTEXT reaches the control itself.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                             2000, &length)) {
        return {};
    }
    return std::wstring(buffer, std::min<std::size_t>(length, std::size(buffer) - 1));
}

inline std::wstring ClassNameOf(HWND window) {
    wchar_t buffer[256];
    const int length = GetClassNameW(window, buffer, static_cast<int>(std::size(buffer)));
    return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The visible top-level windows of a process, but its hint window: that shows wherever the pointer happens to rest
// on a text label or a title button, and no test that looks for a dialog, a message box or a menu means it.
inline std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
    struct Search {
        DWORD ProcessId;
        std::vector<HWND> Found;
    } search{processId, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.ProcessId && IsWindowVisible(window) && ClassNameOf(window) != L"NorvaneHint") {
                s.Found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

inline std::vector<HWND> TopLevelWindowsOfClass(const std::wstring& className) {
    struct Search {
        std::wstring ClassName;
        std::vector<HWND> Found;
    } search{className, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (ClassNameOf(window) == s.ClassName) {
                s.Found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

inline std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

inline std::vector<HWND> DirectChildren(HWND parent) {
    std::vector<HWND> children;
    for (HWND child : Descendants(parent)) {
        if (GetParent(child) == parent) {
            children.push_back(child);
        }
    }
    return children;
}

inline HWND ChildWithText(HWND parent, const std::wstring& className, const std::wstring& text) {
    for (HWND child : Descendants(parent)) {
        if (_wcsicmp(ClassNameOf(child).c_str(), className.c_str()) == 0 &&
            (text.empty() || WindowText(child) == text)) {
            return child;
        }
    }
    return nullptr;
}

inline RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

inline std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A measured figure: printed, and appended to the file NORVANE_FIGURES names so that the test command can show it
// after the runners' summaries (ctest keeps the output of passing tests to itself). Figures never fail a test.
inline void ReportFigure(const std::string& line) {
    std::cout << "[ figures ] " << line << std::endl;
    const std::wstring file = EnvironmentValue(L"NORVANE_FIGURES");
    if (!file.empty()) {
        std::ofstream out(fs::path(file), std::ios::binary | std::ios::app);
        out << line << "\n";
    }
}

// How often a program has slept and woken so far: the voluntary context switches of all threads of the Unix process
// that runs it under Wine, read from /proc through drive Z:. The process is the one whose command line holds
// `commandLinePart` (compared without case); none when no such process is found.
inline std::optional<long long> VoluntaryContextSwitches(const std::wstring& commandLinePart) {
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const std::string wanted = lower(std::string(commandLinePart.begin(), commandLinePart.end()));
    std::error_code error;
    for (const fs::directory_entry& process : fs::directory_iterator(L"Z:\\proc", error)) {
        const std::wstring name = process.path().filename().wstring();
        if (name.empty() || !std::all_of(name.begin(), name.end(), iswdigit)) {
            continue;
        }
        const std::vector<std::uint8_t> bytes = ReadBytes(process.path() / L"cmdline");
        if (lower(std::string(bytes.begin(), bytes.end())).find(wanted) == std::string::npos) {
            continue;
        }
        long long total = 0;
        for (const fs::directory_entry& thread : fs::directory_iterator(process.path() / L"task", error)) {
            std::ifstream status(thread.path() / L"status");
            const std::string key = "voluntary_ctxt_switches:";
            for (std::string line; std::getline(status, line);) {
                if (line.rfind(key, 0) == 0) {
                    total += std::stoll(line.substr(key.size()));
                }
            }
        }
        return total;
    }
    return std::nullopt;
}

// The settings file beside exe, UTF-16 with ASCII lines, read as bytes without the zero high bytes.
inline std::string SettingsText(const fs::path& exe) {
    std::string narrow;
    for (const std::uint8_t c : ReadBytes(exe.parent_path() / L"Settings.ini")) {
        if (c != 0) {
            narrow += static_cast<char>(c);
        }
    }
    return narrow;
}

// Whether the settings file holds the window's position and size, in 96-DPI units.
inline bool SettingsHoldGeometry(const fs::path& exe, const RECT& window) {
    const std::string text = SettingsText(exe);
    const auto holds = [&text](const std::string& key, long value) {
        return text.find("\n" + key + "=" + std::to_string(value) + "\r") != std::string::npos;
    };
    return holds("Left", window.left) && holds("Top", window.top) && holds("Width", window.right - window.left) &&
           holds("Height", window.bottom - window.top);
}

inline std::unique_ptr<DataItem> LibraryWithOneText() {
    auto root = std::make_unique<DataItem>();
    DataItem& folder = root->Append(MakeFolder(u"Work", u"", kDefaultListWidth, 24));
    folder.Append(MakeText(u"Greeting", u"", 0));
    return root;
}

// Pixels close to pure red, as the login's message line is drawn (anti-aliased edges included).
inline int CountReddish(const std::vector<std::uint8_t>& rgb) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        if (rgb[i] >= kRed[0] - 60 && rgb[i + 1] <= 90 && rgb[i + 2] <= 90) {
            ++count;
        }
    }
    return count;
}

// The columns (0-based, relative to the captured rectangle) where two captures of the same rectangle differ.
inline std::pair<int, int> ChangedColumns(const std::vector<std::uint8_t>& before,
                                          const std::vector<std::uint8_t>& after,
                                          int width) {
    int first = -1;
    int last = -1;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i]) {
            const int column = static_cast<int>((i / 3) % static_cast<std::size_t>(width));
            first = first < 0 ? column : std::min(first, column);
            last = std::max(last, column);
        }
    }
    return {first, last};
}

// The panels of the title bar, found by their place in the window: the frame panel fills the window, the title bar
// is its upper child, the button strip the right-hand panel inside the title bar's upper part.
struct TitleBar {
    HWND Frame = nullptr;
    HWND Title = nullptr;
    HWND Upper = nullptr;
    HWND Lower = nullptr;
    HWND Buttons = nullptr;
};

inline HWND Topmost(const std::vector<HWND>& windows, bool lowest) {
    HWND best = nullptr;
    for (HWND window : windows) {
        if (best == nullptr ||
            (lowest ? ScreenRect(window).top > ScreenRect(best).top : ScreenRect(window).top < ScreenRect(best).top)) {
            best = window;
        }
    }
    return best;
}

inline TitleBar FindTitleBar(HWND main) {
    TitleBar bar;
    long largest = 0;
    for (HWND child : DirectChildren(main)) {
        const RECT rect = ScreenRect(child);
        const long area = static_cast<long>(rect.right - rect.left) * (rect.bottom - rect.top);
        if (area > largest) {
            largest = area;
            bar.Frame = child;
        }
    }
    if (bar.Frame == nullptr) {
        return bar;
    }
    bar.Title = Topmost(DirectChildren(bar.Frame), false);
    if (bar.Title == nullptr) {
        return bar;
    }
    const std::vector<HWND> titleParts = DirectChildren(bar.Title);
    bar.Upper = Topmost(titleParts, false);
    bar.Lower = titleParts.size() > 1 ? Topmost(titleParts, true) : nullptr;
    if (bar.Upper != nullptr) {
        for (HWND child : DirectChildren(bar.Upper)) {
            if (bar.Buttons == nullptr || ScreenRect(child).right > ScreenRect(bar.Buttons).right) {
                bar.Buttons = child;
            }
        }
    }
    return bar;
}

// The two label areas of the main window: the folder column left of the text area.
struct Areas {
    HWND Folders = nullptr;
    HWND Texts = nullptr;
};

inline Areas FindAreas(HWND main) {
    std::vector<HWND> areas;
    for (HWND child : Descendants(main)) {
        if (ClassNameOf(child) == L"NorvaneLabelArea") {
            areas.push_back(child);
        }
    }
    Areas found;
    if (areas.size() == 2) {
        const bool firstIsLeft = ScreenRect(areas[0]).left < ScreenRect(areas[1]).left;
        found.Folders = firstIsLeft ? areas[0] : areas[1];
        found.Texts = firstIsLeft ? areas[1] : areas[0];
    }
    return found;
}

// The centre left part of the label at a row of the first column, in screen coordinates. Labels are 24 units high
// and one pixel apart at the area's density.
inline POINT LabelPoint(HWND area, int row) {
    const UINT dpi = GetDpiForWindow(area) != 0 ? GetDpiForWindow(area) : 96;
    const int itemHeight = MulDiv(24, static_cast<int>(dpi), 96);
    POINT point{1 + 40, 1 + row * (itemHeight + 1) + itemHeight / 2};
    ClientToScreen(area, &point);
    return point;
}

class NorvaneAppE2ETest : public ::testing::Test {
  protected:
    struct Running {
        PROCESS_INFORMATION Process{};
        std::wstring ExePath;
        std::wstring ClassName;
        HWND Main = nullptr;
    };

    void SetUp() override {
        norvaneExe_ = EnvironmentValue(L"NORVANE_EXE");
        ASSERT_FALSE(norvaneExe_.empty()) << "NORVANE_EXE names the Norvane.exe under test";
        ASSERT_NE(GetFileAttributesW(norvaneExe_.c_str()), INVALID_FILE_ATTRIBUTES) << "no such file";
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        wchar_t longTemp[MAX_PATH];
        const DWORD length = GetLongPathNameW(temp, longTemp, MAX_PATH);
        const std::wstring base = length > 0 && length < MAX_PATH ? longTemp : temp;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(base) / (L"norvane-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::wstring(info->name(), info->name() + std::strlen(info->name())));
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        fs::create_directories(root_);
    }

    void TearDown() override {
        for (Running& running : runs_) {
            if (running.Process.hProcess == nullptr) {
                continue;
            }
            if (WaitForSingleObject(running.Process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(running.Process.hProcess, 1);
                WaitForSingleObject(running.Process.hProcess, kExitTimeoutMs);
            }
            CloseHandle(running.Process.hProcess);
            CloseHandle(running.Process.hThread);
        }
        if (target_ != nullptr) {
            DestroyWindow(target_);
        }
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // A copy of Norvane.exe in its own folder with the marker that keeps data and settings beside it.
    fs::path PrepareCopy(const std::wstring& folderName) {
        const fs::path folder = root_ / folderName;
        fs::create_directories(folder);
        const fs::path exe = folder / L"Norvane.exe";
        EXPECT_TRUE(CopyFileW(norvaneExe_.c_str(), exe.c_str(), FALSE)) << "cannot copy Norvane.exe";
        WriteBytes(folder / L"SaveToAppFolder.ini", {});
        return exe;
    }

    Running& Start(const fs::path& exe) {
        Running& running = runs_.emplace_back();
        running.ExePath = exe.wstring();
        running.ClassName = ToWide(InstanceName(ToU16(running.ExePath)));
        std::wstring commandLine = L"\"" + running.ExePath + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        const std::wstring folder = exe.parent_path().wstring();
        EXPECT_TRUE(CreateProcessW(running.ExePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder.c_str(), &startup, &running.Process))
            << "cannot start " << exe.string() << ": " << GetLastError();
        return running;
    }

    // Starts the copy and waits until its main window is visible.
    Running& StartAndWait(const fs::path& exe) {
        Running& running = Start(exe);
        Pump(kStartTimeoutMs, [&running] {
            running.Main = FindWindowW(running.ClassName.c_str(), nullptr);
            return running.Main != nullptr && IsWindowVisible(running.Main);
        });
        EXPECT_NE(running.Main, nullptr) << "no window of class " << ToUtf8(running.ClassName) << " appeared";
        return running;
    }

    bool HasExited(const Running& running, DWORD ms, DWORD* exitCode = nullptr) {
        const bool exited = Pump(ms, [&running] { return WaitForSingleObject(running.Process.hProcess, 0) == 0; });
        if (exited && exitCode != nullptr) {
            GetExitCodeProcess(running.Process.hProcess, exitCode);
        }
        return exited;
    }

    // Closes the main window as the "Exit" command does; a process that does not end is killed and fails the test.
    void Close(Running& running) {
        ASSERT_NE(running.Main, nullptr);
        PostMessageW(running.Main, WM_CLOSE, 0, 0);
        DWORD exitCode = 1;
        if (!HasExited(running, kExitTimeoutMs, &exitCode)) {
            TerminateProcess(running.Process.hProcess, 1);
            FAIL() << "Norvane did not end after WM_CLOSE";
        }
        EXPECT_EQ(exitCode, 0u);
    }

    // A window of the process other than the main window (a dialog or a message box), once one is visible.
    HWND WaitForOtherWindow(const Running& running, DWORD ms) {
        HWND found = nullptr;
        Pump(ms, [&] {
            for (HWND window : TopLevelWindowsOf(running.Process.dwProcessId)) {
                if (window != running.Main) {
                    found = window;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // The window that keeps the keyboard focus while Norvane is clicked.
    void CreateTarget() {
        target_ = e2e::CreateTargetWindow(900, 300, 600, 300);
        ASSERT_NE(target_, nullptr);
        edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, 10, 10, 560, 220,
                                target_, nullptr, nullptr, nullptr);
        ASSERT_NE(edit_, nullptr);
        SetForegroundWindow(target_);
        SetFocus(edit_);
        Pump(300);
        ASSERT_EQ(GetForegroundWindow(), target_) << "the target program could not take the foreground";
    }

    std::wstring EditText() const {
        wchar_t buffer[4096];
        const int length = GetWindowTextW(edit_, buffer, static_cast<int>(std::size(buffer)));
        return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    }

    void ClearEdit() {
        SetWindowTextW(edit_, L"");
        SetForegroundWindow(target_);
        SetFocus(edit_);
        Pump(200);
    }

    // Waits until the target's edit control shows `expected`; returns the milliseconds it took, or -1.
    long long WaitForText(const std::wstring& expected, std::chrono::steady_clock::time_point since) {
        if (!Pump(5000, [&] { return EditText() == expected; })) {
            return -1;
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
    }

    Running& StartWithTarget(const fs::path& exe) {
        CreateTarget();
        return StartBesideTarget(exe);
    }

    // Starts the copy once the target exists, and gives the target the focus back.
    Running& StartBesideTarget(const fs::path& exe) {
        Running& running = StartAndWait(exe);
        EXPECT_NE(running.Main, nullptr);
        // Past start-up: the labels are built and the hotkeys bound.
        Pump(1500);
        SetForegroundWindow(target_);
        SetFocus(edit_);
        Pump(300);
        return running;
    }

    // The login's captions follow the string table's language, so its buttons are told apart by style: Ok is the
    // default button, Cancel the other push button.
    static HWND FindPushButton(HWND dialog, bool isDefault) {
        for (HWND child : Descendants(dialog)) {
            if (_wcsicmp(ClassNameOf(child).c_str(), L"Button") != 0) {
                continue;
            }
            const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK;
            if (type == (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)) {
                return child;
            }
        }
        return nullptr;
    }

    static std::string DescribeChildren(HWND parent) {
        std::string out;
        for (HWND child : Descendants(parent)) {
            out += ToUtf8(ClassNameOf(child)) + " \"" + ToUtf8(WindowText(child)) + "\"; ";
        }
        return out;
    }

    static std::string Describe(HWND window, HWND main) {
        if (window == nullptr) {
            return "no window";
        }
        if (window == main) {
            return "Norvane's main window";
        }
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        return "a window of class " + ToUtf8(ClassNameOf(window)) + " \"" + ToUtf8(WindowText(window)) +
               "\" of process " + std::to_string(processId);
    }

    static void MoveMouse(POINT screen) {
        const double width = GetSystemMetrics(SM_CXSCREEN);
        const double height = GetSystemMetrics(SM_CYSCREEN);
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = static_cast<LONG>(screen.x * 65536.0 / width + 0.5);
        input.mi.dy = static_cast<LONG>(screen.y * 65536.0 / height + 0.5);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof(INPUT));
    }

    // A real left click through the system's input queue.
    static void Click(POINT screen) { ClickWith(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }

    static void RightClick(POINT screen) { ClickWith(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }

    // The button is held for about 100 ms, as a hand holds it: programs that poll the button state see the press.
    static void ClickWith(POINT screen, DWORD down, DWORD up) {
        MoveMouse(screen);
        MouseButton(down);
        Pump(100);
        MouseButton(up);
    }

    // One button event (MOUSEEVENTF_LEFTDOWN, ...) through the system's input queue.
    static void MouseButton(DWORD flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof(INPUT));
    }

    // A real press and release of a key.
    static void TapKey(WORD virtualKey) {
        INPUT inputs[2]{};
        inputs[0].type = INPUT_KEYBOARD;
        inputs[0].ki.wVk = virtualKey;
        inputs[1] = inputs[0];
        inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
    }

    // Runs this thread's message loop for up to `ms`, or until `done` holds. Messages for `form` and its fields go
    // through the dialog keys first, so that Tab moves between the fields.
    static bool Pump(DWORD ms, const std::function<bool()>& done = {}, HWND form = nullptr) {
        const ULONGLONG end = GetTickCount64() + ms;
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (form == nullptr || !IsDialogMessageW(form, &message)) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
            }
            if (done && done()) {
                return true;
            }
            if (GetTickCount64() >= end) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

    static std::string ToUtf8(const std::wstring& text) {
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
        std::string out(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
        return out;
    }

    void SaveScreenshot(const wchar_t* name) {
        const std::wstring folder = EnvironmentValue(L"NORVANE_SCREENSHOTS");
        if (!folder.empty()) {
            CreateDirectoryW(folder.c_str(), nullptr);
            EXPECT_TRUE(e2e::SaveScreenshot(folder + L"/" + name));
        }
    }

    std::wstring norvaneExe_;
    fs::path root_;
    // A deque keeps references to earlier runs valid while later ones start.
    std::deque<Running> runs_;
    HWND target_ = nullptr;
    HWND edit_ = nullptr;
};

}  // namespace norvane::e2e
