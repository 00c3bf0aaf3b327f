// The real Norvane.exe's Help > Demo: the demo window opens from the main menu in the built-in language, closes, and
// the settings file is written afterwards.
#include "NorvaneFixture.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

using namespace e2e;
namespace fs = std::filesystem;

// The menu window's rows at 96 DPI inside its frame: entries 24 high, separators 11.
constexpr int kRowHeight = 24;
constexpr int kLineHeight = 11;
constexpr int kFirstRowTop = 3;
// Main menu: New Folder..., New Text..., -, Export, Import..., -, Settings, Show/Hide, -, Help: six entries and
// three separators above Help. Help submenu: Help, Demo.
constexpr int kHelpRowTop = kFirstRowTop + 6 * kRowHeight + 3 * kLineHeight;
constexpr int kDemoRowTop = kFirstRowTop + kRowHeight;

class NorvaneDemoE2ETest : public NorvaneAppE2ETest {
  protected:
    static std::vector<HWND> MenusOf(const Running& running) {
        std::vector<HWND> menus;
        for (HWND window : TopLevelWindowsOf(running.Process.dwProcessId)) {
            const auto marker = static_cast<std::uintptr_t>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (marker >= 0x20000000 && marker <= 0x2FFFFFFE) {
                menus.push_back(window);
            }
        }
        return menus;
    }

    static POINT RowPoint(HWND menu, int rowTop) {
        const RECT rect = ScreenRect(menu);
        return POINT{rect.left + 40, rect.top + rowTop + kRowHeight / 2};
    }
};

TEST_F(NorvaneDemoE2ETest, HelpDemoOpensTheDemoAndTheSettingsAreWrittenAfterIt) {
    const fs::path exe = PrepareCopy(L"app");
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);
    const fs::path settings = exe.parent_path() / L"Settings.ini";
    std::error_code ignored;
    fs::remove(settings, ignored);

    const RECT strip = ScreenRect(FindTitleBar(running.Main).Buttons);
    Click(POINT{strip.left + 16, (strip.top + strip.bottom) / 2});
    std::vector<HWND> menus;
    ASSERT_TRUE(Pump(3000, [&] { return !(menus = MenusOf(running)).empty(); })) << "the main menu did not open";
    const HWND mainMenu = menus.front();
    MoveMouse(RowPoint(mainMenu, kHelpRowTop));
    HWND help = nullptr;
    ASSERT_TRUE(Pump(3000, [&] {
        for (HWND menu : MenusOf(running)) {
            if (menu != mainMenu) {
                help = menu;
            }
        }
        return help != nullptr;
    })) << "the Help submenu did not open";
    Click(RowPoint(help, kDemoRowTop));

    HWND demo = nullptr;
    ASSERT_TRUE(Pump(5000, [&] {
        for (HWND window : TopLevelWindowsOf(running.Process.dwProcessId)) {
            RECT client{};
            GetClientRect(window, &client);
            if (window != running.Main && client.right == 1042 && client.bottom == 852) {
                demo = window;
            }
        }
        return demo != nullptr;
    })) << "no demo window of 1042 x 852 opened";
    // The built-in table's caption; the first picture shows once its first timer tick has selected the first tab.
    EXPECT_EQ(WindowText(demo), L"\u6f14\u793a");
    EXPECT_TRUE(Pump(3000, [&] { return GetForegroundWindow() == demo; })) << "the demo did not come to the front";
    EXPECT_TRUE(MenusOf(running).empty()) << "the menus stayed open under the demo";
    Pump(500);
    SaveScreenshot(L"e2e_demo.png");
    EXPECT_FALSE(fs::exists(settings));

    const HWND close = FindPushButton(demo, true);
    ASSERT_NE(close, nullptr) << DescribeChildren(demo);
    PostMessageW(close, BM_CLICK, 0, 0);
    EXPECT_TRUE(Pump(5000, [&] { return !IsWindow(demo) || !IsWindowVisible(demo); })) << "Close left the demo open";
    EXPECT_TRUE(Pump(5000, [&] { return fs::exists(settings); })) << "the settings were not written after the demo";
    EXPECT_TRUE(SettingsHoldGeometry(exe, ScreenRect(running.Main)));
    Close(running);
}

}  // namespace
}  // namespace norvane
