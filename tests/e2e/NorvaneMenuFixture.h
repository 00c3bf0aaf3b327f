// What the end-to-end tests that go through Norvane's menus share: the menu windows told apart by their marker, the
// rows of the main menu and the Settings submenu, and a fixture that opens menus, submenus and the dialogs behind
// them with real input.
#pragma once

#include "NorvaneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace norvane::e2e {

namespace fs = std::filesystem;

constexpr std::uintptr_t kMenuMarkerLow = 0x20000000;
constexpr std::uintptr_t kMenuMarkerHigh = 0x2FFFFFFE;
// Rows and separators of the menu window at 96 DPI, and where the rows start inside its 1-pixel frame.
constexpr int kRowHeight = 24;
constexpr int kLineHeight = 11;
constexpr int kFirstRowTop = 1 + 2;
constexpr UINT kTrayMessage = WM_APP + 1;

enum class Row { Entry, Line };
// The main menu as this build shows it: New Folder..., New Text..., -, Export, Import..., -, Settings, Show/Hide,
// -, Help, -, Exit.
inline const std::vector<Row> kMainRows = {Row::Entry, Row::Entry, Row::Line, Row::Entry, Row::Entry, Row::Line,
                                           Row::Entry, Row::Entry, Row::Line, Row::Entry, Row::Line,  Row::Entry};
constexpr int kSettingsRow = 6;
constexpr int kHelpRow = 9;
constexpr int kExitRow = 11;
// The Help submenu: Help, Demo, -, About, Check for Update, -, Home Page, Email, the two messaging entries.
inline const std::vector<Row> kHelpRows = {Row::Entry, Row::Entry, Row::Line,  Row::Entry, Row::Entry,
                                           Row::Line,  Row::Entry, Row::Entry, Row::Entry, Row::Entry};
constexpr int kHelpEntryRow = 0;
constexpr int kDemoRow = 1;
constexpr int kAboutRow = 3;
constexpr int kCheckForUpdateRow = 4;
constexpr int kHomePageRow = 6;
constexpr int kEmailRow = 7;
constexpr int kWeixinRow = 8;
constexpr int kQQRow = 9;
// The Settings submenu: Show Folder, -, Enable Shortcut Keys, Select Shortcut Keys..., -, Auto Hide to Top,
// Show/Hide Hotkey..., Start with Windows, Language, -, Open the Data File Location..., Change Password...,
// Skin Color...
inline const std::vector<Row> kSettingsRows = {Row::Entry, Row::Line,  Row::Entry, Row::Entry, Row::Line,
                                               Row::Entry, Row::Entry, Row::Entry, Row::Entry, Row::Line,
                                               Row::Entry, Row::Entry, Row::Entry};
constexpr int kSelectShortcutKeysRow = 3;
constexpr int kAutoHideRow = 5;
constexpr int kStartWithWindowsRow = 7;
constexpr int kLanguageRow = 8;
constexpr int kChangePasswordRow = 11;
constexpr int kSkinColorRow = 12;
// The Language submenu: 中文, English.
constexpr int kChineseRow = 0;
constexpr int kEnglishRow = 1;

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

inline COLORREF PixelAt(POINT screen) {
    const std::vector<std::uint8_t> rgb = e2e::CaptureScreenRgb(RECT{screen.x, screen.y, screen.x + 1, screen.y + 1});
    return rgb.size() >= 3 ? RGB(rgb[0], rgb[1], rgb[2]) : CLR_INVALID;
}

// The first screen point inside `rect` whose colour is exactly `color`.
inline std::optional<POINT> FindColour(const RECT& rect, COLORREF color) {
    const std::vector<std::uint8_t> rgb = e2e::CaptureScreenRgb(rect);
    const int width = rect.right - rect.left;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        if (RGB(rgb[i], rgb[i + 1], rgb[i + 2]) == color) {
            const int pixel = static_cast<int>(i / 3);
            return POINT{rect.left + pixel % width + 3, rect.top + pixel / width + 3};
        }
    }
    return std::nullopt;
}

class NorvaneMenuE2ETest : public NorvaneAppE2ETest {
  protected:
    // The menu button: the left 32 pixels of the title bar's button strip.
    static POINT MenuButtonCentre(HWND main) {
        const TitleBar bar = FindTitleBar(main);
        EXPECT_NE(bar.Buttons, nullptr);
        const RECT strip = ScreenRect(bar.Buttons);
        return POINT{strip.left + 16, (strip.top + strip.bottom) / 2};
    }

    static RECT MenuButtonRect(HWND main) {
        const RECT strip = ScreenRect(FindTitleBar(main).Buttons);
        return RECT{strip.left, strip.top, strip.left + 32, strip.bottom};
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

    // Rests the pointer on the Settings entry until its submenu shows.
    HWND OpenSettings(const Running& running, HWND menu) { return OpenSubmenu(running, menu, kSettingsRow); }

    // Rests the pointer on the main menu's entry at row until its submenu shows.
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

    // Settings > the entry at row; the dialog it opens, or null.
    HWND OpenSettingsDialog(const Running& running, int row) {
        const HWND menu = OpenMainMenu(running);
        const HWND sub = menu != nullptr ? OpenSettings(running, menu) : nullptr;
        if (sub == nullptr) {
            return nullptr;
        }
        Click(RowCentre(sub, kSettingsRows, row));
        return WaitForNewWindow(running, {}, 500);
    }

    // A visible top-level window of the process that is neither the main window, a menu nor one of `known`, once
    // one shows and has had `settleMs` to settle.
    HWND WaitForNewWindow(const Running& running, const std::vector<HWND>& known, DWORD settleMs = 300) {
        HWND found = nullptr;
        Pump(5000, [&] {
            for (HWND window : TopLevelWindowsOf(running.Process.dwProcessId)) {
                if (window != running.Main && !IsMenuWindow(window) &&
                    std::find(known.begin(), known.end(), window) == known.end()) {
                    found = window;
                    return true;
                }
            }
            return false;
        });
        Pump(settleMs);
        return found;
    }

    // The tray icon's notification for a right button release; the tray menu, or null.
    HWND OpenTrayMenu(const Running& running) {
        PostMessageW(running.Main, kTrayMessage, 1, WM_RBUTTONUP);
        std::vector<HWND> menus;
        Pump(3000, [&] { return !(menus = MenuWindows(running.Process.dwProcessId)).empty(); });
        return menus.empty() ? nullptr : menus.front();
    }

    // A point on the label at row of the text area.
    static POINT TextLabelPoint(HWND main, int row) {
        const Areas areas = FindAreas(main);
        EXPECT_NE(areas.Texts, nullptr);
        return LabelPoint(areas.Texts, row);
    }

    // The title bar's colour, read a little below the top of the frame panel.
    static COLORREF TitleColour(HWND main) {
        const RECT frame = ScreenRect(FindTitleBar(main).Frame);
        return PixelAt(POINT{frame.left + 3, frame.top + 3});
    }

    static HWND MessageBoxOf(const Running& running, HWND except) {
        for (HWND window : TopLevelWindowsOf(running.Process.dwProcessId)) {
            if (window != running.Main && window != except && ClassNameOf(window) == L"#32770") {
                return window;
            }
        }
        return nullptr;
    }

    static std::vector<HWND> EditsTopToBottom(HWND dialog) {
        std::vector<HWND> edits;
        for (HWND child : Descendants(dialog)) {
            if (_wcsicmp(ClassNameOf(child).c_str(), L"Edit") == 0) {
                edits.push_back(child);
            }
        }
        std::sort(edits.begin(), edits.end(), [](HWND a, HWND b) { return ScreenRect(a).top < ScreenRect(b).top; });
        return edits;
    }

    // Settings > Change Password...; the dialog, or null when it did not open.
    HWND OpenChangePassword(const Running& running) {
        const HWND menu = OpenMainMenu(running);
        const HWND sub = menu != nullptr ? OpenSettings(running, menu) : nullptr;
        if (sub == nullptr) {
            return nullptr;
        }
        Click(RowCentre(sub, kSettingsRows, kChangePasswordRow));
        HWND dialog = nullptr;
        Pump(5000, [&] {
            for (HWND window : TopLevelWindowsOf(running.Process.dwProcessId)) {
                if (window != running.Main && !IsMenuWindow(window) && EditsTopToBottom(window).size() == 3) {
                    dialog = window;
                    return true;
                }
            }
            return false;
        });
        return dialog;
    }

    // Settings > Change Password..., the three boxes filled, Ok and Yes; returns once the dialog has gone.
    void ChangePassword(const Running& running, const std::wstring& current, const std::wstring& next) {
        const HWND dialog = OpenChangePassword(running);
        ASSERT_NE(dialog, nullptr) << "the change password dialog did not open";
        const std::vector<HWND> edits = EditsTopToBottom(dialog);
        EXPECT_EQ(IsWindowEnabled(edits[0]) != FALSE, !current.empty())
            << "the current password box is enabled exactly when a password is set";
        const auto type = [](HWND edit, const std::wstring& text) {
            for (const wchar_t ch : text) {
                PostMessageW(edit, WM_CHAR, ch, 1);
            }
        };
        if (!current.empty()) {
            type(edits[0], current);
        }
        type(edits[1], next);
        type(edits[2], next);
        Pump(300);
        SaveScreenshot(L"change_password.png");
        PostMessageW(FindPushButton(dialog, true), BM_CLICK, 0, 0);
        HWND question = nullptr;
        ASSERT_TRUE(Pump(5000, [&] { return (question = MessageBoxOf(running, dialog)) != nullptr; }))
            << "no confirmation was asked";
        const HWND yes = GetDlgItem(question, IDYES);
        ASSERT_NE(yes, nullptr);
        PostMessageW(yes, BM_CLICK, 0, 0);
        EXPECT_TRUE(Pump(5000, [dialog] { return !IsWindow(dialog); })) << "the dialog stayed open after Yes";
    }
};

}  // namespace norvane::e2e
