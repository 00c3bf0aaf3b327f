// The real Norvane.exe's Help > Demo: the demo window opens from the main menu in the built-in language, closes, and
// the settings file is written afterwards.
#include "NorvaneMenuFixture.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

using namespace e2e;
namespace fs = std::filesystem;

TEST_F(NorvaneMenuE2ETest, HelpDemoOpensTheDemoAndTheSettingsAreWrittenAfterIt) {
    const fs::path exe = PrepareCopy(L"app");
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(1500);
    const fs::path settings = exe.parent_path() / L"Settings.ini";
    std::error_code ignored;
    fs::remove(settings, ignored);

    const HWND menu = OpenMainMenu(running);
    ASSERT_NE(menu, nullptr) << "the main menu did not open";
    const HWND help = OpenSubmenu(running, menu, kHelpRow);
    ASSERT_NE(help, nullptr) << "the Help submenu did not open";
    Click(RowCentre(help, kHelpRows, kDemoRow));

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
    EXPECT_TRUE(MenuWindows(running.Process.dwProcessId).empty()) << "the menus stayed open under the demo";
    Pump(500);
    SaveScreenshot(L"e2e_demo.png");
    EXPECT_FALSE(fs::exists(settings));

    const HWND close = FindPushButton(demo, true);
    ASSERT_NE(close, nullptr) << DescribeChildren(demo);
    PostMessageW(close, BM_CLICK, 0, 0);
    EXPECT_TRUE(Pump(5000, [&] { return !IsWindow(demo) || !IsWindowVisible(demo); })) << "Close left the demo open";
    // The file is written key by key: it exists before its last key is in.
    EXPECT_TRUE(Pump(5000, [&] { return fs::exists(settings) && SettingsHoldGeometry(exe, ScreenRect(running.Main)); }))
        << "the settings were not written after the demo";
    Close(running);
}

}  // namespace
}  // namespace norvane
