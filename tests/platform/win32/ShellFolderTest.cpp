// Showing a file in its folder under Wine: the file manager opens on the folder of a path with a comma and spaces,
// a file that does not exist is refused. The file manager's window is closed again.
#include "platform/win32/ShellFolder.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace norvane {
namespace {

namespace fs = std::filesystem;

// Visible top-level windows of other processes: the file manager runs in a process of its own.
std::set<HWND> OtherProcessesWindows() {
    std::set<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process != GetCurrentProcessId() && IsWindowVisible(window)) {
                reinterpret_cast<std::set<HWND>*>(found)->insert(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

class ShellFolderTest : public ::testing::Test {
  protected:
    ShellFolderTest() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root_ = fs::path(temp) / (L"norvane-shell-" + std::to_wstring(GetCurrentProcessId()));
        fs::create_directories(root_ / L"Smith, John");
    }

    ~ShellFolderTest() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path root_;
};

TEST_F(ShellFolderTest, AFileWithACommaInItsPathIsHandedToTheShell) {
    const fs::path file = root_ / L"Smith, John" / L"Norvane.db";
    std::ofstream(file) << "library";
    const std::set<HWND> before = OtherProcessesWindows();
    EXPECT_EQ(ShowFileInFolder(file), S_OK);
    // The file manager's window is titled with the folder's name; it goes again, so no other test sees it.
    const DWORD end = GetTickCount() + 5000;
    std::vector<HWND> opened;
    while (GetTickCount() < end && opened.empty()) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        for (HWND window : OtherProcessesWindows()) {
            if (!before.contains(window)) {
                opened.push_back(window);
            }
        }
        Sleep(50);
    }
    bool folderShown = false;
    for (HWND window : opened) {
        wchar_t title[MAX_PATH]{};
        GetWindowTextW(window, title, MAX_PATH);
        folderShown = folderShown || std::wstring(title) == L"Smith, John";
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(folderShown) << "no file manager window shows the folder \"Smith, John\"";
}

TEST_F(ShellFolderTest, AMissingFileIsRefused) {
    EXPECT_NE(ShowFileInFolder(root_ / L"Smith, John" / L"missing.db"), S_OK);
}

}  // namespace
}  // namespace norvane
