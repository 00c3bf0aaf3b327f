// The main window in this process, composed as Norvane.exe composes it: first run and shut-down, the hotkeys on
// the window, the title buttons, the tray icon's cycle, the run message, the activation rule, the minimum size,
// changes of density, and moving and sizing with the buttons swapped.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "SwappedButtons.h"
#include "app/main/TFmMain.h"
#include "core/InputSimulator.h"
#include "core/LanguageApplier.h"
#include "core/MainFrameMetrics.h"
#include "core/MainSession.h"
#include "core/ShortCut.h"
#include "kit/Timer.h"
#include "kit/WindowDpi.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/Win32FileStore.h"
#include "platform/win32/Win32HotkeyRegistrar.h"
#include "platform/win32/Win32IniStore.h"
#include "platform/win32/Win32InputDevice.h"
#include "platform/win32/Win32LocationServices.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;
using kit::testing::ErrorBoxRecorder;

// The program folder is a temporary folder with the marker that keeps data and settings beside the program.
class TemporaryProgramFolder final : public Win32LocationServices {
  public:
    explicit TemporaryProgramFolder(fs::path folder) : folder_(std::move(folder)) {}
    fs::path ProgramFolder() override { return folder_; }

  private:
    fs::path folder_;
};

// Runs this thread's messages for about `ms`.
void PumpFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        kit::testing::PumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    kit::testing::PumpMessages();
}

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The program composed as Norvane.exe composes it, with its data beside a temporary program folder.
struct Composition {
    explicit Composition(const fs::path& folder, const std::wstring& className)
        : programFolder(folder),
          locations(ResolveDataLocations(programFolder)),
          settingsFile(locations.SettingsFileName),
          applier(settingsFile),
          session(SessionServices{files, settingsFile, hotkeys, input, timerGen}, locations) {
        applier.ApplyLanguage();
        timerGen.OnExpiry([this] { session.TimerGenTimer(); });
        main = std::make_unique<TFmMain>(className, applier, session);
        hotkeys.Attach(main->Handle());
        session.SetClipboardOwner(reinterpret_cast<WindowRef>(main->Handle()));
    }

    TemporaryProgramFolder programFolder;
    DataLocations locations;
    Win32IniStore settingsFile;
    LanguageApplier applier;
    Win32FileStore files;
    Win32HotkeyRegistrar hotkeys;
    Win32InputDevice device;
    InputSimulator input{device};
    kit::Timer timerGen;
    MainSession session;
    std::unique_ptr<TFmMain> main;
};

class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder_ = fs::temp_directory_path() / ("NorvaneMainWindowTest-" + std::to_string(stamp));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "SaveToAppFolder.ini").put('\n');
        className_ = L"NorvaneMainWindowTest" + std::to_wstring(stamp);
        program_ = std::make_unique<Composition>(folder_, className_);
        main_ = program_->main.get();
        main_->Show();
        PumpFor(300);  // both start-up ticks
    }
    ~MainWindowTest() override {
        program_.reset();
        kit::testing::PumpMessages();  // takes the WM_QUIT the window posted
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    HWND Main() const { return main_->Handle(); }
    UINT Dpi() const { return kit::DpiOf(Main()); }

    // The strip of title buttons: the descendant exactly as large as the title metrics say.
    HWND ButtonStrip() const {
        const TitleBarMetrics metrics = TitleBarMetricsFor(static_cast<int>(Dpi()));
        for (HWND child : Descendants(Main())) {
            RECT client{};
            GetClientRect(child, &client);
            if (client.right == metrics.ButtonStripWidth && client.bottom == metrics.Title2Height) {
                return child;
            }
        }
        return nullptr;
    }

    // A left click on the button whose left edge is `leftUnits` in the strip, as the panel receives it.
    void ClickButton(int leftUnits) {
        const HWND strip = ButtonStrip();
        ASSERT_NE(strip, nullptr);
        const LPARAM point = MAKELPARAM(kit::Scale(leftUnits + 16, Dpi()), kit::Scale(10, Dpi()));
        SendMessageW(strip, WM_MOUSEMOVE, 0, point);
        SendMessageW(strip, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(strip, WM_LBUTTONUP, 0, point);
        PumpFor(50);
    }

    void TrayLeftClick() {
        SendMessageW(Main(), TFmMain::kTrayMessage, 0, WM_LBUTTONUP);
        PumpFor(50);
    }

    static constexpr int kMinUnits = 52;
    static constexpr int kMaxUnits = 84;
    static constexpr int kCloseUnits = 116;

    fs::path folder_;
    ErrorBoxRecorder errors_;
    std::wstring className_;
    std::unique_ptr<Composition> program_;
    TFmMain* main_ = nullptr;
};

TEST_F(MainWindowTest, FirstRunWritesTheLibraryAndClosingWritesTheSettings) {
    EXPECT_TRUE(fs::exists(folder_ / "Norvane.db"));
    EXPECT_TRUE(errors_.Messages.empty());
    EXPECT_FALSE(fs::exists(folder_ / "Settings.ini")) << "settings are written at close, not at start";

    SendMessageW(Main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(main_->Handle(), nullptr);
    const std::wstring settings = (folder_ / "Settings.ini").wstring();
    ASSERT_TRUE(fs::exists(settings));
    // The first run selects the tenth folder.
    EXPECT_EQ(GetPrivateProfileIntW(L"General", L"SelectedFolder", -1, settings.c_str()), 9);
    EXPECT_EQ(GetPrivateProfileIntW(L"General", L"Width", -1, settings.c_str()), 700);
}

TEST_F(MainWindowTest, TextHotkeysBelongToTheMainWindow) {
    // The first run selects the examples folder, whose first text takes F1.
    EXPECT_TRUE(UnregisterHotKey(Main(), TextToShortCut(u"F1")));
}

TEST_F(MainWindowTest, WindowShapeClassAndMarkers) {
    wchar_t className[256]{};
    GetClassNameW(Main(), className, 256);
    EXPECT_EQ(className, className_);
    EXPECT_EQ(GetWindowLongPtrW(Main(), GWL_EXSTYLE) & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    EXPECT_NE(GetClassLongPtrW(Main(), GCL_STYLE) & CS_SAVEBITS, 0u);
    EXPECT_EQ(GetWindowTextLengthW(Main()), 7) << "the window is named Norvane";

    const LONG_PTR marker = main_->Marker();
    EXPECT_GE(marker, 0x10000000);
    EXPECT_LE(marker, 0x1FFFFFFE);
    EXPECT_EQ(GetWindowLongPtrW(Main(), GWLP_USERDATA), marker);
    const std::vector<HWND> panels = Descendants(Main());
    // Eight panels, the folder column and the text area with a scroll bar each, and the splitter.
    EXPECT_EQ(panels.size(), static_cast<std::size_t>(TFmMain::kPanelCount) + 5);
    for (HWND panel : panels) {
        EXPECT_EQ(GetWindowLongPtrW(panel, GWLP_USERDATA), marker);
    }
}

TEST_F(MainWindowTest, MouseActivationIsRefusedAndTheWindowStaysOnTop) {
    EXPECT_EQ(SendMessageW(Main(), WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_NOACTIVATE);
    EXPECT_TRUE(kit::testing::IsTopmost(Main()));
    EXPECT_NE(GetActiveWindow(), Main());
}

TEST_F(MainWindowTest, TrayIconCyclesHiddenShownMinimisedRestored) {
    ClickButton(kCloseUnits);
    EXPECT_FALSE(IsWindowVisible(Main())) << "minimise to tray hides the window";
    TrayLeftClick();
    EXPECT_TRUE(IsWindowVisible(Main()));
    EXPECT_FALSE(IsIconic(Main()));
    TrayLeftClick();
    EXPECT_TRUE(IsIconic(Main()));
    TrayLeftClick();
    EXPECT_FALSE(IsIconic(Main()));
    EXPECT_TRUE(IsWindowVisible(Main()));
    SendMessageW(Main(), TFmMain::kTrayMessage, 0, WM_RBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(Main()));
    EXPECT_FALSE(IsIconic(Main()));

    // Closed while minimised, the window saves its normal size.
    TrayLeftClick();
    ASSERT_TRUE(IsIconic(Main()));
    SendMessageW(Main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(GetPrivateProfileIntW(L"General", L"Width", -1, (folder_ / "Settings.ini").wstring().c_str()), 700);
}

TEST_F(MainWindowTest, MaximiseFillsTheWorkAreaAndRestoreGoesBack) {
    const RECT before = WindowRect(Main());
    ClickButton(kMaxUnits);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(Main(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT maximised = WindowRect(Main());
    EXPECT_TRUE(EqualRect(&maximised, &monitor.rcWork));
    ClickButton(kMaxUnits);
    const RECT restored = WindowRect(Main());
    EXPECT_TRUE(EqualRect(&restored, &before));

    ClickButton(kMaxUnits);
    ClickButton(kMinUnits);
    EXPECT_TRUE(IsIconic(Main()));
    // The run message brings the window back in normal state.
    SendMessageW(Main(), kRunMessage, 0, 0);
    PumpFor(50);
    EXPECT_FALSE(IsIconic(Main()));
    EXPECT_TRUE(IsWindowVisible(Main()));
    const RECT normal = WindowRect(Main());
    EXPECT_TRUE(EqualRect(&normal, &before));

    SendMessageW(Main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(GetPrivateProfileIntW(L"General", L"Height", -1, (folder_ / "Settings.ini").wstring().c_str()),
              kit::Scale(500, Dpi()) * 96 / static_cast<int>(Dpi()));
}

TEST_F(MainWindowTest, ShrinkingBelowTheMinimumSnapsBack) {
    SetWindowPos(Main(), nullptr, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(50);
    const SIZE size = kit::testing::WindowSize(Main());
    EXPECT_EQ(size.cx, kit::Scale(240, Dpi()));
    EXPECT_EQ(size.cy, kit::Scale(180, Dpi()));
}

// With the buttons swapped the physical right button is the primary one. Wine leaves the messages of injected button
// events unswapped, so the test sends the logical press the system would deliver; the frame's drag then has to poll
// the logical button to follow the pointer while it is held and to stop when it comes up.
// The window's density changes as WM_DPICHANGED says: the suggested rectangle is the window's rectangle grown by
// half for a density half again as high.
RECT ChangeDensity(HWND window, UINT dpi) {
    const RECT now = WindowRect(window);
    const RECT suggested{now.left, now.top, now.left + (now.right - now.left) * 3 / 2,
                         now.top + (now.bottom - now.top) * 3 / 2};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
}

TEST_F(MainWindowTest, TheFolderColumnKeepsItsWidthInUnitsAcrossADensityChange) {
    const auto folderColumnWidth = [this] {
        for (HWND child : Descendants(Main())) {
            wchar_t name[64]{};
            GetClassNameW(child, name, 64);
            if (std::wstring(name) == L"NorvaneLabelArea") {
                // The folder column is the first of the two label areas.
                RECT client{};
                GetClientRect(child, &client);
                return static_cast<int>(client.right);
            }
        }
        return -1;
    };
    const UINT dense = Dpi() * 3 / 2;
    EXPECT_EQ(folderColumnWidth(), kit::Scale(128, Dpi()));
    ChangeDensity(Main(), dense);
    PumpFor(50);
    EXPECT_EQ(folderColumnWidth(), kit::Scale(128, dense));

    SendMessageW(Main(), WM_CLOSE, 0, 0);
    const std::wstring settings = (folder_ / "Settings.ini").wstring();
    EXPECT_EQ(GetPrivateProfileIntW(L"General", L"FolderWidth", -1, settings.c_str()), 128)
        << "the width the column started with, as the user did not resize it";
    EXPECT_EQ(GetPrivateProfileIntW(L"General", L"Width", -1, settings.c_str()), 700);
}

TEST_F(MainWindowTest, AMoveThatChangesTheDensityKeepsTheSuggestedSize) {
    const HWND title = GetParent(ButtonStrip());
    ASSERT_NE(title, nullptr);
    const POINT client{kit::Scale(60, Dpi()), kit::Scale(10, Dpi())};
    POINT screen = client;
    ClientToScreen(title, &screen);
    SetCursorPos(screen.x, screen.y);
    kit::testing::PhysicalButton(MOUSEEVENTF_LEFTDOWN);
    PumpFor(50);
    SendMessageW(title, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    PumpFor(60);
    SetCursorPos(screen.x + 10, screen.y + 10);
    PumpFor(100);

    const RECT suggested = ChangeDensity(Main(), Dpi() * 3 / 2);
    PumpFor(50);
    const RECT changed = WindowRect(Main());
    EXPECT_EQ(changed.right - changed.left, suggested.right - suggested.left);
    EXPECT_EQ(changed.bottom - changed.top, suggested.bottom - suggested.top);

    SetCursorPos(screen.x + 50, screen.y + 40);
    PumpFor(150);
    const RECT held = WindowRect(Main());
    kit::testing::PhysicalButton(MOUSEEVENTF_LEFTUP);
    PumpFor(100);
    EXPECT_EQ(held.right - held.left, suggested.right - suggested.left) << "the drag put back its starting size";
    EXPECT_EQ(held.bottom - held.top, suggested.bottom - suggested.top);
    EXPECT_EQ(held.left - changed.left, 40) << "the window follows the pointer from where the change left it";
    EXPECT_EQ(held.top - changed.top, 30);
    EXPECT_EQ(GetCapture(), nullptr);
}

class MainWindowSwappedButtonsTest : public kit::testing::WithSwappedButtons<MainWindowTest> {};

TEST_F(MainWindowSwappedButtonsTest, TheTitleBarMovesAndTheFrameResizesWithThePrimaryButton) {
    const HWND title = GetParent(ButtonStrip());
    ASSERT_NE(title, nullptr);
    const HWND frame = GetParent(GetParent(title));
    RECT frameClient{};
    GetClientRect(frame, &frameClient);
    struct Case {
        const char* What;
        HWND Panel;
        POINT Client;
        RECT Change;  // of the window's left, top, right and bottom for a pointer movement of (40, 30)
    };
    const Case cases[] = {
        {"the title text", title, POINT{kit::Scale(60, Dpi()), kit::Scale(10, Dpi())}, RECT{40, 30, 40, 30}},
        {"the right edge of the frame", frame, POINT{frameClient.right - 2, frameClient.bottom / 2}, RECT{0, 0, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const RECT before = WindowRect(Main());
        POINT screen = c.Client;
        ClientToScreen(c.Panel, &screen);
        SetCursorPos(screen.x, screen.y);
        kit::testing::PhysicalButton(MOUSEEVENTF_RIGHTDOWN);
        PumpFor(50);
        SendMessageW(c.Panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.Client.x, c.Client.y));
        // The pointer rests for a few polls before it moves: a drag that mistook the button for released ends here.
        PumpFor(60);
        SetCursorPos(screen.x + 40, screen.y + 30);
        PumpFor(150);
        const RECT held = WindowRect(Main());
        EXPECT_EQ(held.left - before.left, c.Change.left);
        EXPECT_EQ(held.top - before.top, c.Change.top);
        EXPECT_EQ(held.right - before.right, c.Change.right);
        EXPECT_EQ(held.bottom - before.bottom, c.Change.bottom);

        kit::testing::PhysicalButton(MOUSEEVENTF_RIGHTUP);
        PumpFor(100);
        SetCursorPos(screen.x + 80, screen.y + 60);
        PumpFor(100);
        const RECT released = WindowRect(Main());
        EXPECT_TRUE(EqualRect(&released, &held)) << "the window still followed the pointer after the release";
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

}  // namespace
}  // namespace norvane
