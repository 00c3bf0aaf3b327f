// The Help entry of the real Norvane.exe: Help.chm beside the program opens in the system's help viewer, which
// shows the file's title and its contents; without the file nothing appears.
#include "NorvaneMenuFixture.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace norvane {
namespace {

using namespace e2e;
namespace fs = std::filesystem;

// The help viewer's frame window, on Windows and under Wine.
constexpr wchar_t kViewerClass[] = L"HH Parent";
// The title Help.hhp gives the file: plain ASCII, so that the viewer shows it alike in every system code page.
constexpr wchar_t kHelpTitle[] = L"Norvane";
// The contents: a book per language, each with its nine pages.
constexpr LRESULT kContentsItems = 2 + 2 * 9;
constexpr DWORD kViewerStartMs = 20000;

std::wstring ProcessImageName(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return {};
    }
    wchar_t name[MAX_PATH];
    DWORD length = MAX_PATH;
    const BOOL known = QueryFullProcessImageNameW(process, 0, name, &length);
    CloseHandle(process);
    return known ? fs::path(std::wstring(name, length)).filename().wstring() : std::wstring();
}

std::vector<HWND> VisibleViewers() {
    std::vector<HWND> viewers = TopLevelWindowsOfClass(kViewerClass);
    std::erase_if(viewers, [](HWND window) { return !IsWindowVisible(window); });
    return viewers;
}

class NorvaneHelpE2ETest : public NorvaneMenuE2ETest {
  protected:
    void TearDown() override {
        CloseViewers();
        NorvaneMenuE2ETest::TearDown();
    }

    // Help > Help in the main menu, as a hand chooses it.
    void ChooseHelp(const Running& running) {
        const HWND menu = OpenMainMenu(running);
        ASSERT_NE(menu, nullptr) << "the main menu did not open";
        const HWND sub = OpenSubmenu(running, menu, kHelpRow);
        ASSERT_NE(sub, nullptr) << "the Help submenu did not open";
        Click(RowCentre(sub, kHelpRows, kHelpEntryRow));
    }

    // Every window of the viewer closes as its close box closes it.
    void CloseViewers() {
        for (HWND viewer : TopLevelWindowsOfClass(kViewerClass)) {
            PostMessageW(viewer, WM_CLOSE, 0, 0);
        }
        EXPECT_TRUE(Pump(10000, [] { return TopLevelWindowsOfClass(kViewerClass).empty(); }))
            << "the help viewer did not close";
    }
};

TEST_F(NorvaneHelpE2ETest, TheHelpEntryOpensTheHelpFileInTheViewer) {
    const std::wstring helpFile = EnvironmentValue(L"NORVANE_HELP_FILE");
    ASSERT_FALSE(helpFile.empty()) << "NORVANE_HELP_FILE names the Help.chm the build made";
    const fs::path exe = PrepareCopy(L"app");
    ASSERT_TRUE(CopyFileW(helpFile.c_str(), (exe.parent_path() / L"Help.chm").c_str(), FALSE))
        << "cannot copy Help.chm beside Norvane.exe";
    ASSERT_TRUE(VisibleViewers().empty()) << "a help viewer was open before the test";
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(800);

    ChooseHelp(running);
    std::vector<HWND> viewers;
    ASSERT_TRUE(Pump(kViewerStartMs, [&viewers] { return !(viewers = VisibleViewers()).empty(); }))
        << "no window of the help viewer appeared";
    ASSERT_EQ(viewers.size(), 1u);
    const HWND viewer = viewers.front();
    EXPECT_EQ(WindowText(viewer), kHelpTitle);
    EXPECT_EQ(_wcsicmp(ProcessImageName(viewer).c_str(), L"hh.exe"), 0)
        << "the viewer runs in " << ToUtf8(ProcessImageName(viewer));

    // The contents list is the viewer's reading of the file: both languages' books and pages.
    HWND contents = nullptr;
    Pump(5000, [&] { return (contents = ChildWithText(viewer, L"SysTreeView32", L"")) != nullptr; });
    ASSERT_NE(contents, nullptr) << "the viewer shows no contents: " << DescribeChildren(viewer);
    DWORD_PTR items = 0;
    ASSERT_TRUE(SendMessageTimeoutW(contents, TVM_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &items));
    EXPECT_EQ(static_cast<LRESULT>(items), kContentsItems);

    Pump(1500);
    SaveScreenshot(L"help_viewer.png");
    CloseViewers();
    Close(running);
}

TEST_F(NorvaneHelpE2ETest, WithoutTheHelpFileTheHelpEntryShowsNothing) {
    Running& running = StartAndWait(PrepareCopy(L"app"));
    ASSERT_NE(running.Main, nullptr);
    Pump(800);

    ChooseHelp(running);
    // Long enough for the viewer to have started, had there been a file to show.
    const bool appeared = Pump(5000, [&running] {
        if (!VisibleViewers().empty()) {
            return true;
        }
        for (HWND window : TopLevelWindowsOf(running.Process.dwProcessId)) {
            if (window != running.Main && !IsMenuWindow(window)) {
                return true;
            }
        }
        return false;
    });
    EXPECT_FALSE(appeared) << "a window appeared for a missing help file";
    Close(running);
}

}  // namespace
}  // namespace norvane
