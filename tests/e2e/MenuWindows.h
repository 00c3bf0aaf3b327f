// Norvane's drawn menu windows seen from outside: which top-level windows are menus (by their window marker), where
// a row of the main menu or a submenu is on screen, and a fixture that opens the main menu and finds message boxes.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "NorvaneFixture.h"

namespace norvane::e2e {

inline constexpr std::uintptr_t kMenuMarkerLow = 0x20000000;
inline constexpr std::uintptr_t kMenuMarkerHigh = 0x2FFFFFFE;
// Rows and separators of the menu window at 96 DPI, and where the rows start inside its 1-pixel frame.
inline constexpr int kRowHeight = 24;
inline constexpr int kLineHeight = 11;
inline constexpr int kFirstRowTop = 1 + 2;

enum class Row { Entry, Line };
// The main menu as this build shows it: New Folder..., New Text..., -, Export, Import..., -, Settings, Show/Hide,
// -, Help, -, Exit.
inline const std::vector<Row> kMainRows = {Row::Entry, Row::Entry, Row::Line, Row::Entry, Row::Entry, Row::Line,
                                           Row::Entry, Row::Entry, Row::Line, Row::Entry, Row::Line,  Row::Entry};
inline constexpr int kSettingsRow = 6;
inline constexpr int kHelpRow = 9;

inline bool IsMenuWindow(HWND window) {
    const auto marker = static_cast<std::uintptr_t>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return marker >= kMenuMarkerLow && marker <= kMenuMarkerHigh;
}

// The visible menu windows of the process, left to right.
inline std::vector<HWND> MenuWindows(DWORD processId) {
    std::vector<HWND> menus;
    for (HWND window : TopLevelWindowsOf(processId)) {
        if (IsMenuWindow(window)) {
            menus.push_back(window);
        }
    }
    std::sort(menus.begin(), menus.end(), [](HWND a, HWND b) { return ScreenRect(a).left < ScreenRect(b).left; });
    return menus;
}

// The centre of a row, from the row kinds above it, at the menu window's pixel density.
inline POINT RowCentre(HWND menu, const std::vector<Row>& rows, int index) {
    const RECT rect = ScreenRect(menu);
    const int dpi = GetDpiForWindow(menu) != 0 ? static_cast<int>(GetDpiForWindow(menu)) : 96;
    const auto scaled = [dpi](int units) { return MulDiv(units, dpi, 96); };
    int top = rect.top + scaled(kFirstRowTop);
    for (int i = 0; i < index; ++i) {
        top += scaled(rows[static_cast<std::size_t>(i)] == Row::Line ? kLineHeight : kRowHeight);
    }
    return POINT{rect.left + scaled(40), top + scaled(kRowHeight) / 2};
}

inline POINT RowCentre(HWND menu, int index) {
    return RowCentre(menu, std::vector<Row>(static_cast<std::size_t>(index) + 1, Row::Entry), index);
}

// A run of Norvane driven through its menus.
class MenuDrivenE2ETest : public NorvaneAppE2ETest {
  protected:
    // The menu button: the left 32 pixels of the title bar's button strip.
    static POINT MenuButtonCentre(HWND main) {
        const TitleBar bar = FindTitleBar(main);
        EXPECT_NE(bar.Buttons, nullptr);
        const RECT strip = ScreenRect(bar.Buttons);
        return POINT{strip.left + 16, (strip.top + strip.bottom) / 2};
    }

    HWND OpenMainMenu(const Running& running) {
        Click(MenuButtonCentre(running.Main));
        std::vector<HWND> menus;
        Pump(3000, [&] {
            menus = MenuWindows(running.Process.dwProcessId);
            return !menus.empty();
        });
        return menus.empty() ? nullptr : menus.front();
    }

    // Rests the pointer on the main menu's entry at row until its submenu shows; the submenu, or null.
    HWND OpenSubmenu(const Running& running, HWND menu, int row) {
        MoveMouse(RowCentre(menu, kMainRows, row));
        HWND sub = nullptr;
        Pump(3000, [&] {
            for (HWND window : MenuWindows(running.Process.dwProcessId)) {
                if (window != menu) {
                    sub = window;
                    return true;
                }
            }
            return false;
        });
        return sub;
    }

    static POINT Centre(HWND window) {
        const RECT rect = ScreenRect(window);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // A click and a key press held as long as a hand holds them.
    static void HeldClick(POINT screen) {
        MoveMouse(screen);
        Pump(50);
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        Hold(input, [](INPUT& release) { release.mi.dwFlags = MOUSEEVENTF_LEFTUP; });
    }

    static void HeldKey(WORD virtualKey) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        Hold(input, [](INPUT& release) { release.ki.dwFlags = KEYEVENTF_KEYUP; });
    }

    static void Hold(INPUT input, void (*makeRelease)(INPUT&)) {
        SendInput(1, &input, sizeof(INPUT));
        Pump(100);
        makeRelease(input);
        SendInput(1, &input, sizeof(INPUT));
        Pump(100);
    }

    // A message box of the process other than `except`, or null.
    static HWND MessageBoxOf(const Running& running, HWND except) {
        for (HWND window : TopLevelWindowsOf(running.Process.dwProcessId)) {
            if (window != running.Main && window != except && ClassNameOf(window) == L"#32770") {
                return window;
            }
        }
        return nullptr;
    }
};

}  // namespace norvane::e2e
