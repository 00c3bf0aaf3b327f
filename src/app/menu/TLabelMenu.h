// One row of a menu window: an entry or a separator, owner-drawn, with its hover highlight and its reactions to the
// pointer, which it reports to its menu window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/MenuItem.h"
#include "app/menu/MenuImages.h"

namespace norvane {

class TLabelMenu {
  public:
    // The menu window's side of a row.
    struct Host {
        HWND hMenuWnd = nullptr;  // receives the row's messages
        HWND Panel = nullptr;     // the window the row is drawn in
        HFONT Font = nullptr;
        // MenuRowHeight when the row was made: images and texts stay where the row's own load put them.
        int MenuRowHeight = 24;
        const bool* ShowHideHotkeyRegistered = nullptr;
        // Whether the menu window's submenu is showing; a row keeps its highlight while it is.
        std::function<bool()> SubMenuShowing;
        // A click on an enabled command entry.
        std::function<void(TLabelMenu&)> OnCommand;
    };

    static constexpr COLORREF kBackground = RGB(240, 240, 240);
    static constexpr COLORREF kHoverFill = RGB(199, 224, 254);
    static constexpr COLORREF kHoverFrame = RGB(74, 141, 212);
    static constexpr COLORREF kLineColor = RGB(197, 194, 184);
    static constexpr COLORREF kDisabledText = RGB(128, 128, 128);
    static constexpr COLORREF kInactiveShortCut = RGB(160, 160, 160);

    // Takes caption, enabled state and check mark from the item as it is now.
    TLabelMenu(MenuItem& item, const MenuImageList& imageList, Host host);
    TLabelMenu(const TLabelMenu&) = delete;
    TLabelMenu& operator=(const TLabelMenu&) = delete;

    MenuItem& FMenuItem;
    const MenuImageList& ImageList;
    const HWND hMenuWnd;
    const bool IsLine;
    const bool IsDir;
    const bool Checked;
    const bool Enabled;
    const std::wstring Caption;
    bool MouseEnter = false;

    // Pixels in the panel's client area.
    const RECT& Bounds() const { return bounds_; }
    void SetBounds(const RECT& pixels) { bounds_ = pixels; }
    // The caption and the shortcut text side by side, measured with the row's font on `dc`.
    int MeasureTextWidth(HDC dc) const;
    std::wstring ShortCutText() const;

    void Paint(HDC dc) const;
    void SetMouseEnter(bool on);

    // What the panel reports.
    void PointerEntered();
    void PointerLeft();
    void Clicked();

  private:
    void Invalidate() const;

    Host host_;
    RECT bounds_{};
};

}  // namespace norvane
