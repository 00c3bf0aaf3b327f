// The real Norvane.exe seen from outside: each test runs a copy from its own temporary folder (data and settings
// beside it), finds its main window by the instance name, looks at windows, files and pixels, and closes it again.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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
#include "win/platform/Win32FileStore.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kStartTimeoutMs = 20000;
constexpr DWORD kExitTimeoutMs = 10000;
constexpr std::uint8_t kRed[3] = {255, 0, 0};

std::wstring EnvironmentValue(const wchar_t* name) {
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(name, buffer, MAX_PATH * 2);
    return length > 0 && length < MAX_PATH * 2 ? std::wstring(buffer, length) : std::wstring();
}

std::u16string ToU16(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

std::wstring ToWide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

std::wstring WindowText(HWND window) {
    wchar_t buffer[1024];
    // Across processes GetWindowTextW only reads captions; WM_GETTEXT reaches the control itself.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                             2000, &length)) {
        return {};
    }
    return std::wstring(buffer, std::min<std::size_t>(length, std::size(buffer) - 1));
}

std::wstring ClassNameOf(HWND window) {
    wchar_t buffer[256];
    const int length = GetClassNameW(window, buffer, static_cast<int>(std::size(buffer)));
    return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
    struct Search {
        DWORD ProcessId;
        std::vector<HWND> Found;
    } search{processId, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.ProcessId && IsWindowVisible(window)) {
                s.Found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

std::vector<HWND> TopLevelWindowsOfClass(const std::wstring& className) {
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

std::vector<HWND> Descendants(HWND parent) {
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

std::vector<HWND> DirectChildren(HWND parent) {
    std::vector<HWND> children;
    for (HWND child : Descendants(parent)) {
        if (GetParent(child) == parent) {
            children.push_back(child);
        }
    }
    return children;
}

HWND ChildWithText(HWND parent, const std::wstring& className, const std::wstring& text) {
    for (HWND child : Descendants(parent)) {
        if (_wcsicmp(ClassNameOf(child).c_str(), className.c_str()) == 0 &&
            (text.empty() || WindowText(child) == text)) {
            return child;
        }
    }
    return nullptr;
}

RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<DataItem> LibraryWithOneText() {
    auto root = std::make_unique<DataItem>();
    DataItem& folder = root->Append(MakeFolder(u"Work", u"", kDefaultListWidth, 24));
    folder.Append(MakeText(u"Greeting", u"", 0));
    return root;
}

// Pixels close to pure red, as the login's message line is drawn (anti-aliased edges included).
int CountReddish(const std::vector<std::uint8_t>& rgb) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        if (rgb[i] >= kRed[0] - 60 && rgb[i + 1] <= 90 && rgb[i + 2] <= 90) {
            ++count;
        }
    }
    return count;
}

// The columns (0-based, relative to the captured rectangle) where two captures of the same rectangle differ.
std::pair<int, int> ChangedColumns(const std::vector<std::uint8_t>& before,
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

HWND Topmost(const std::vector<HWND>& windows, bool lowest) {
    HWND best = nullptr;
    for (HWND window : windows) {
        if (best == nullptr ||
            (lowest ? ScreenRect(window).top > ScreenRect(best).top : ScreenRect(window).top < ScreenRect(best).top)) {
            best = window;
        }
    }
    return best;
}

TitleBar FindTitleBar(HWND main) {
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
    static void Click(POINT screen) {
        MoveMouse(screen);
        INPUT inputs[2]{};
        inputs[0].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].type = INPUT_MOUSE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, inputs, sizeof(INPUT));
    }

    // Runs this thread's message loop for up to `ms`, or until `done` holds.
    static bool Pump(DWORD ms, const std::function<bool()>& done = {}) {
        const ULONGLONG end = GetTickCount64() + ms;
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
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

TEST_F(NorvaneAppE2ETest, FirstRunWritesTheDefaultLibraryAndSettingsOnExit) {
    const fs::path exe = PrepareCopy(L"app");
    const fs::path dataFile = exe.parent_path() / L"Norvane.db";
    const fs::path settingsFile = exe.parent_path() / L"Settings.ini";
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    EXPECT_TRUE(fs::exists(dataFile)) << "the data file is created before the main window shows";
    Pump(1000);
    EXPECT_EQ(WaitForOtherWindow(running, 0), nullptr) << "a first run shows no login and no message";

    Close(running);
    EXPECT_TRUE(fs::exists(settingsFile));

    Win32FileStore store;
    DataItem root;
    ASSERT_NO_THROW(LoadDataFromFile(store, dataFile, u"", root));
    ASSERT_EQ(root.Count(), kDefaultFolderCount);
    for (std::size_t i = 0; i < root.Count(); ++i) {
        EXPECT_TRUE(root.ChildAt(i).IsFolder()) << i;
    }
    const DataItem& examples = root.ChildAt(kDefaultFolderCount - 1);
    EXPECT_EQ(examples.Caption, u"我的程序");
    ASSERT_EQ(examples.Count(), 4u);
    EXPECT_EQ(examples.ChildAt(0).Caption, u"网站");
    EXPECT_EQ(examples.ChildAt(3).Caption, u"多个文本信息");
}

TEST_F(NorvaneAppE2ETest, SecondStartFromTheSamePathShowsTheFirstAndEnds) {
    const fs::path exe = PrepareCopy(L"first");
    Running& first = StartAndWait(exe);
    ASSERT_NE(first.Main, nullptr);
    const HWND firstMain = first.Main;
    const std::wstring firstClass = first.ClassName;
    // Hidden as by the tray button: the run message must bring it back in normal state.
    ShowWindow(firstMain, SW_HIDE);
    ASSERT_TRUE(Pump(3000, [firstMain] { return !IsWindowVisible(firstMain); }));

    Running& second = Start(exe);
    DWORD exitCode = 1;
    ASSERT_TRUE(HasExited(second, kExitTimeoutMs, &exitCode)) << "the second start kept running";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(Pump(3000, [firstMain] { return IsWindowVisible(firstMain) != FALSE; }))
        << "the running instance did not show itself";
    EXPECT_FALSE(IsIconic(firstMain));
    EXPECT_EQ(TopLevelWindowsOfClass(firstClass).size(), 1u);
    EXPECT_EQ(WaitForSingleObject(first.Process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    Running& other = StartAndWait(PrepareCopy(L"other"));
    ASSERT_NE(other.Main, nullptr) << "a copy in another folder did not start its own instance";
    EXPECT_NE(other.ClassName, firstClass);
    EXPECT_NE(other.Main, firstMain);
    EXPECT_EQ(TopLevelWindowsOfClass(firstClass).size(), 1u);
    EXPECT_EQ(TopLevelWindowsOfClass(other.ClassName).size(), 1u);

    Close(other);
    Close(first);
}

TEST_F(NorvaneAppE2ETest, MainWindowHasItsClassStylesAndOneMarkerInAllPanels) {
    Running& running = StartAndWait(PrepareCopy(L"app"));
    ASSERT_NE(running.Main, nullptr);
    Pump(500);

    EXPECT_EQ(ClassNameOf(running.Main), running.ClassName);
    const LONG_PTR exStyle = GetWindowLongPtrW(running.Main, GWL_EXSTYLE);
    constexpr LONG_PTR kAsked = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    EXPECT_EQ(exStyle & (kAsked | WS_EX_APPWINDOW), kAsked) << std::hex << exStyle;
    const LONG_PTR style = GetWindowLongPtrW(running.Main, GWL_STYLE);
    EXPECT_NE(style & WS_POPUP, 0) << std::hex << style;
    EXPECT_EQ(style & WS_CAPTION, 0) << "the window draws its own title bar";
    EXPECT_EQ(GetWindow(running.Main, GW_OWNER), nullptr);
    EXPECT_NE(GetClassLongPtrW(running.Main, GCL_STYLE) & CS_SAVEBITS, 0u);

    const auto marker = static_cast<std::uintptr_t>(GetWindowLongPtrW(running.Main, GWLP_USERDATA));
    EXPECT_TRUE(IsMarkerOf(kMainWindowMarkerBase, marker)) << std::hex << marker;
    EXPECT_GE(marker, 0x10000000u);
    EXPECT_LE(marker, 0x1FFFFFFEu);
    int marked = 0;
    for (HWND child : Descendants(running.Main)) {
        const auto value = static_cast<std::uintptr_t>(GetWindowLongPtrW(child, GWLP_USERDATA));
        if (value != 0) {
            EXPECT_EQ(value, marker) << "child of class " << ToUtf8(ClassNameOf(child));
            ++marked;
        }
    }
    EXPECT_GE(marked, 18) << "every panel of the main window carries the marker";

    Close(running);
}

TEST_F(NorvaneAppE2ETest, ClickingTheWindowLeavesTheForegroundWithTheTarget) {
    CreateTarget();
    Running& running = StartAndWait(PrepareCopy(L"app"));
    ASSERT_NE(running.Main, nullptr);
    Pump(1000);
    EXPECT_EQ(GetForegroundWindow(), target_)
        << "showing Norvane took the foreground; it went to " << Describe(GetForegroundWindow(), running.Main);
    SetForegroundWindow(target_);
    SetFocus(edit_);
    Pump(300);
    ASSERT_EQ(GetForegroundWindow(), target_);

    const TitleBar bar = FindTitleBar(running.Main);
    ASSERT_NE(bar.Title, nullptr);
    ASSERT_NE(bar.Buttons, nullptr);
    const int dpi = static_cast<int>(GetDpiForWindow(running.Main));
    const int button = MulDiv(32, dpi, 96);
    // Points are taken from the panels' rectangles at the moment of each click: maximising moves them.
    const auto middleOf = [](const RECT& rect) {
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    };
    struct Place {
        const char* What;
        std::function<POINT()> Where;
        bool TogglesMaximised;
    };
    const Place places[] = {
        {"the title text",
         [&] {
             const RECT title = ScreenRect(bar.Upper != nullptr ? bar.Upper : bar.Title);
             return POINT{title.left + MulDiv(60, dpi, 96), (title.top + title.bottom) / 2};
         },
         false},
        {"the menu button",
         [&] {
             const RECT buttons = ScreenRect(bar.Buttons);
             return POINT{buttons.left + button / 2, middleOf(buttons).y};
         },
         false},
        {"the maximise button",
         [&] {
             const RECT buttons = ScreenRect(bar.Buttons);
             return POINT{buttons.right - button - button / 2, middleOf(buttons).y};
         },
         true},
        {"the right edge of the frame",
         [&] {
             const RECT frame = ScreenRect(bar.Frame);
             return POINT{frame.right - 2, middleOf(frame).y};
         },
         false},
        {"the bottom-right corner of the frame",
         [&] {
             const RECT frame = ScreenRect(bar.Frame);
             return POINT{frame.right - 2, frame.bottom - 2};
         },
         false},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.What);
        const RECT before = ScreenRect(running.Main);
        for (int click = 0; click < (place.TogglesMaximised ? 2 : 1); ++click) {
            Click(place.Where());
            Pump(700);
            DWORD exitCode = 0;
            GetExitCodeProcess(running.Process.hProcess, &exitCode);
            ASSERT_EQ(exitCode, static_cast<DWORD>(STILL_ACTIVE)) << "Norvane ended with exit code " << exitCode;
            EXPECT_EQ(GetForegroundWindow(), target_) << "it went to " << Describe(GetForegroundWindow(), running.Main);
            EXPECT_EQ(GetFocus(), edit_);
            if (place.TogglesMaximised) {
                const RECT now = ScreenRect(running.Main);
                if (click == 0) {
                    EXPECT_FALSE(EqualRect(&now, &before)) << "the maximise button did not maximise";
                } else {
                    EXPECT_TRUE(EqualRect(&now, &before)) << "the second click did not restore the window";
                }
            }
        }
    }
    EXPECT_EQ(WaitForSingleObject(running.Process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    Close(running);
}

// Run once at the prefix's default density and once, by its own ctest entry, in a prefix with LogPixels 144.
TEST_F(NorvaneAppE2ETest, TitleBarFollowsThePixelDensity) {
    struct Expected {
        int Dpi;
        int TitleHeight;
        int ButtonWidth;
        int SeparatorWidth;
    };
    constexpr Expected kTable[] = {{96, 25, 32, 20}, {144, 38, 48, 30}};

    Running& running = StartAndWait(PrepareCopy(L"app"));
    ASSERT_NE(running.Main, nullptr);
    Pump(1000);
    const int dpi = static_cast<int>(GetDpiForWindow(running.Main));
    const std::wstring wanted = EnvironmentValue(L"NORVANE_EXPECT_DPI");
    if (!wanted.empty()) {
        ASSERT_EQ(dpi, std::stoi(wanted)) << "the prefix does not have the density this run is for";
    }
    const auto* expected =
        std::find_if(std::begin(kTable), std::end(kTable), [dpi](const Expected& e) { return e.Dpi == dpi; });
    ASSERT_NE(expected, std::end(kTable)) << "no expectations for " << dpi << " DPI";

    const TitleBar bar = FindTitleBar(running.Main);
    ASSERT_NE(bar.Title, nullptr);
    ASSERT_NE(bar.Buttons, nullptr);
    RECT title;
    GetClientRect(bar.Title, &title);
    EXPECT_EQ(title.bottom, expected->TitleHeight);
    RECT buttons;
    GetClientRect(bar.Buttons, &buttons);
    EXPECT_EQ(buttons.right, 4 * expected->ButtonWidth + expected->SeparatorWidth);

    // Hovering the middle of each button changes its glyph, and only within that button's own columns.
    const RECT strip = ScreenRect(bar.Buttons);
    const int stripWidth = strip.right - strip.left;
    MoveMouse({strip.left + stripWidth / 2, strip.bottom + 60});
    Pump(400);
    const std::vector<std::uint8_t> calm = e2e::CaptureScreenRgb(strip);
    const int w = expected->ButtonWidth;
    const int cellLefts[] = {0, w + expected->SeparatorWidth, 2 * w + expected->SeparatorWidth,
                             3 * w + expected->SeparatorWidth};
    for (const int left : cellLefts) {
        SCOPED_TRACE("button at column " + std::to_string(left));
        MoveMouse({strip.left + left + w / 2, (strip.top + strip.bottom) / 2});
        Pump(250);
        const auto [first, last] = ChangedColumns(calm, e2e::CaptureScreenRgb(strip), stripWidth);
        EXPECT_GE(first, left) << "the hover glyph is drawn outside the button";
        EXPECT_LT(last, left + w) << "the hover glyph is drawn outside the button";
        EXPECT_GE(first, 0) << "hovering the button changed nothing";
        MoveMouse({strip.left + stripWidth / 2, strip.bottom + 60});
        Pump(250);
    }

    SaveScreenshot(dpi == 144 ? L"norvane_main_144.png" : L"norvane_main_96.png");
    Close(running);
}

TEST_F(NorvaneAppE2ETest, ProtectedFileAsksForThePasswordFirst) {
    const fs::path exe = PrepareCopy(L"app");
    const fs::path dataFile = exe.parent_path() / L"Norvane.db";
    Win32FileStore store;
    SaveDataToFile(store, *LibraryWithOneText(), dataFile, u"SECRET");
    const std::vector<std::uint8_t> original = ReadBytes(dataFile);

    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    const HWND login = WaitForOtherWindow(running, kStartTimeoutMs);
    ASSERT_NE(login, nullptr) << "no login appeared";
    EXPECT_EQ(GetWindow(login, GW_OWNER), running.Main);
    // A fixed single border with only the close box.
    const LONG_PTR loginStyle = GetWindowLongPtrW(login, GWL_STYLE);
    EXPECT_EQ(loginStyle & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU)
        << std::hex << loginStyle;
    RECT loginClient;
    GetClientRect(login, &loginClient);
    EXPECT_EQ(loginClient.right, 332);
    EXPECT_EQ(loginClient.bottom, 221);
    EXPECT_EQ(GetWindowLongPtrW(running.Main, GWL_EXSTYLE) & WS_EX_TOPMOST, 0)
        << "the main window stays on top over its own login";
    const HWND edit = ChildWithText(login, L"Edit", L"");
    ASSERT_NE(edit, nullptr) << "the login has no entry box";
    const HWND ok = FindPushButton(login, true);
    ASSERT_NE(ok, nullptr) << "the login has no Ok button; it holds " << DescribeChildren(login);
    // Past the login's own first click into itself.
    Pump(800);
    SaveScreenshot(L"norvane_login.png");

    const auto type = [edit](const std::wstring& text) {
        SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG, 2000, nullptr);
        for (const wchar_t ch : text) {
            PostMessageW(edit, WM_CHAR, ch, 1);
        }
        Pump(300);
    };
    const RECT loginRect = ScreenRect(login);
    EXPECT_EQ(CountReddish(e2e::CaptureScreenRgb(loginRect)), 0);
    type(L"wrong");
    EXPECT_EQ(WindowText(edit), L"WRONG") << "typed letters become upper case";
    PostMessageW(ok, BM_CLICK, 0, 0);
    EXPECT_TRUE(Pump(3000, [&] { return CountReddish(e2e::CaptureScreenRgb(loginRect)) > 20; }))
        << "a wrong password shows no red message";
    EXPECT_TRUE(IsWindow(login) && IsWindowVisible(login)) << "the login closed on a wrong password";
    SaveScreenshot(L"norvane_login_wrong.png");

    type(L"secret");
    EXPECT_EQ(WindowText(edit), L"SECRET");
    PostMessageW(ok, BM_CLICK, 0, 0);
    EXPECT_TRUE(Pump(5000, [login] { return !IsWindow(login) || !IsWindowVisible(login); }))
        << "the right password did not close the login";
    EXPECT_TRUE(Pump(3000, [&running] { return (GetWindowLongPtrW(running.Main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }))
        << "the main window is not on top again after the login";
    Pump(500);
    EXPECT_EQ(WaitForOtherWindow(running, 0), nullptr) << "loading with the right password showed a message";
    EXPECT_EQ(WaitForSingleObject(running.Process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    Close(running);
    EXPECT_EQ(ReadBytes(dataFile), original);
}

TEST_F(NorvaneAppE2ETest, CancellingTheLoginEndsTheProgramWithoutTouchingTheFile) {
    const fs::path exe = PrepareCopy(L"app");
    const fs::path dataFile = exe.parent_path() / L"Norvane.db";
    Win32FileStore store;
    SaveDataToFile(store, *LibraryWithOneText(), dataFile, u"SECRET");
    const std::vector<std::uint8_t> original = ReadBytes(dataFile);
    const auto filesBefore = std::distance(fs::directory_iterator(exe.parent_path()), fs::directory_iterator());

    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    const HWND login = WaitForOtherWindow(running, kStartTimeoutMs);
    ASSERT_NE(login, nullptr) << "no login appeared";
    const HWND cancel = FindPushButton(login, false);
    ASSERT_NE(cancel, nullptr) << "the login has no Cancel button; it holds " << DescribeChildren(login);
    Pump(800);
    PostMessageW(cancel, BM_CLICK, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(HasExited(running, kExitTimeoutMs, &exitCode)) << "cancelling the login did not end Norvane";
    EXPECT_EQ(ReadBytes(dataFile), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(exe.parent_path()), fs::directory_iterator()), filesBefore)
        << "cancelling wrote a file";
}

TEST_F(NorvaneAppE2ETest, UnreadableFileIsCopiedAsideBeforeAnythingElse) {
    auto defaults = BuildDefaultLibrary(u"My Texts", 24);
    const std::vector<std::uint8_t> real = BuildDataFile(*defaults.Root, u"");
    std::vector<std::uint8_t> randomTail(real.begin(), real.begin() + 64);
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        randomTail.push_back(static_cast<std::uint8_t>(random()));
    }
    const std::vector<std::uint8_t> truncated(real.begin(),
                                              real.begin() + static_cast<std::ptrdiff_t>(real.size() / 2));
    struct Case {
        const wchar_t* Folder;
        std::vector<std::uint8_t> Bytes;
    };
    const Case cases[] = {{L"random", randomTail}, {L"truncated", truncated}};
    const std::wregex copyName(LR"(Norvane\.db\.unreadable-\d{8}-\d{6}(-\d+)?)");

    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Folder));
        const fs::path exe = PrepareCopy(c.Folder);
        const fs::path dataFile = exe.parent_path() / L"Norvane.db";
        WriteBytes(dataFile, c.Bytes);

        Running& running = StartAndWait(exe);
        ASSERT_NE(running.Main, nullptr);
        std::vector<std::wstring> messages;
        while (HWND box = WaitForOtherWindow(running, messages.empty() ? kStartTimeoutMs : 1500)) {
            std::wstring text;
            for (HWND child : Descendants(box)) {
                text += WindowText(child) + L"\n";
            }
            messages.push_back(text);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            Pump(3000, [box] { return !IsWindow(box) || !IsWindowVisible(box); });
            ASSERT_LT(messages.size(), 5u) << "message boxes keep coming";
        }
        EXPECT_FALSE(messages.empty()) << "an unreadable file showed no message";

        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(exe.parent_path())) {
            if (std::regex_match(entry.path().filename().wstring(), copyName)) {
                copies.push_back(entry.path());
            }
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies.front()), c.Bytes);
        const std::wstring copyFile = copies.front().filename().wstring();
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&copyFile](const std::wstring& m) {
            return m.find(copyFile) != std::wstring::npos;
        })) << "no message names the copy";

        Close(running);
        EXPECT_EQ(ReadBytes(dataFile), c.Bytes) << "the unreadable file was changed";
    }
}

}  // namespace
}  // namespace norvane
