// The real Norvane.exe seen from outside: each test runs a copy from its own temporary folder (data and settings
// beside it), finds its main window by the instance name, looks at windows, files and pixels, and closes it again.
#include "NorvaneFixture.h"

#include <gtest/gtest.h>

#include "core/BuiltInStrings.h"
#include "core/LanguageStrings.h"

namespace norvane {
namespace {

using namespace e2e;
namespace fs = std::filesystem;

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

// A tray program is rarely closed with Exit: at the end of the session the settings are written with the window's
// present geometry, and the session may end. A log-off that was called off writes nothing.
TEST_F(NorvaneAppE2ETest, TheEndOfTheSessionWritesTheSettingsAndLetsItEnd) {
    const fs::path exe = PrepareCopy(L"app");
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);
    const auto moveTo = [&running](const RECT& rect) {
        SetWindowPos(running.Main, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Pump(300);
    };
    const auto endSession = [&running](BOOL ending) {
        DWORD_PTR answer = FALSE;
        EXPECT_TRUE(SendMessageTimeoutW(running.Main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                                        &answer));
        EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE)) << "the program held the session up";
        DWORD_PTR ignored = 0;
        EXPECT_TRUE(SendMessageTimeoutW(running.Main, WM_ENDSESSION, ending, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                                        &ignored));
        Pump(300);
    };

    const RECT calledOff{120, 90, 120 + 640, 90 + 420};
    moveTo(calledOff);
    endSession(FALSE);
    EXPECT_FALSE(SettingsHoldGeometry(exe, calledOff)) << "a log-off that was called off wrote the settings";

    const RECT moved{210, 170, 210 + 650, 170 + 440};
    moveTo(moved);
    endSession(TRUE);
    EXPECT_TRUE(SettingsHoldGeometry(exe, moved)) << SettingsText(exe);
    // Whichever closing path comes after, each runs once and the program still ends normally.
    endSession(TRUE);
    Close(running);
    EXPECT_TRUE(SettingsHoldGeometry(exe, moved)) << SettingsText(exe);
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
    const std::vector<HWND> children = Descendants(running.Main);
    EXPECT_GE(children.size(), 10u) << "the frame, title bar, folder column and text area are windows";
    for (HWND child : children) {
        const auto value = static_cast<std::uintptr_t>(GetWindowLongPtrW(child, GWLP_USERDATA));
        EXPECT_EQ(value, marker) << "child of class " << ToUtf8(ClassNameOf(child));
    }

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
    auto defaults = BuildFirstRunLibrary(96, kEnglishLanguageName);
    const std::vector<std::uint8_t> real = BuildDataFile(*defaults.Root, u"");
    std::vector<std::uint8_t> randomTail(real.begin(), real.begin() + 64);
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        randomTail.push_back(static_cast<std::uint8_t>(random()));
    }
    const std::vector<std::uint8_t> truncated(real.begin(),
                                              real.begin() + static_cast<std::ptrdiff_t>(real.size() / 2));
    // Neither holds a digest head: no password could open them, so no login may ask for one.
    const std::vector<std::uint8_t> tenBytes{'N', 'o', 'r', 'v', 'a', 'n', 'e', 0, 1, 2};
    std::vector<std::uint8_t> foreign;
    for (const std::string_view line = "A page of notes saved under the data file's name by mistake.\r\n";
         foreign.size() < 5000;) {
        foreign.insert(foreign.end(), line.begin(), line.end());
    }
    // The program always applies the built-in table.
    const SharedStrings strings = ComputeLanguageStrings(BuiltInTable()).Shared;
    const std::wstring notADataFile = ToWide(strings.The_data_file_is_not_a_Norvane_data_file_Str);
    struct Case {
        const wchar_t* Folder;
        std::vector<std::uint8_t> Bytes;
        // What the message says about the file, from the string table.
        std::wstring Reason;
    };
    const Case cases[] = {
        {L"random", randomTail, notADataFile},
        {L"truncated", truncated, notADataFile},
        {L"ten-bytes", tenBytes, ToWide(strings.The_data_file_is_too_short_Str)},
        {L"foreign", foreign, notADataFile},
    };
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
            EXPECT_EQ(ClassNameOf(box), L"#32770") << "a window other than a message box: " << ToUtf8(WindowText(box));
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
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&c](const std::wstring& m) {
            return m.find(c.Reason) != std::wstring::npos;
        })) << "no message says why";

        Close(running);
        EXPECT_EQ(ReadBytes(dataFile), c.Bytes) << "the unreadable file was changed";
    }
}

}  // namespace
}  // namespace norvane
