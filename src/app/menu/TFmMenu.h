// The popup menu window: shows one level of a menu as drawn rows in a topmost window that is never activated, opens
// a further window of its own kind for a submenu, and on a click hides itself and runs the entry's handler.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "app/menu/MenuPanel.h"
#include "app/menu/TLabelMenu.h"
#include "core/MenuGeometry.h"
#include "core/MenuItem.h"
#include "kit/Timer.h"
#include "kit/Window.h"

namespace norvane {

class TFmMenu : public kit::Window {
    // Only a menu window makes submenu windows.
    class SubMenuKey {
        friend class TFmMenu;
        SubMenuKey() = default;
    };

  public:
    // Sent by a row to its menu window, synchronously, with the row item's menu index as lParam.
    static constexpr UINT kUserMsgMenuItemSelected = WM_USER + 3;
    static constexpr UINT kUserMsgMenuItemSelecting = WM_USER + 4;
    static constexpr UINT kTimerDirInterval = 500;
    static constexpr COLORREF kFrameColor = RGB(128, 128, 128);

    // FmMenu, created hidden; it draws the menu marker. startupDpi: the density of the main window's monitor when
    // the main window was created, which the menu font is sized against.
    explicit TFmMenu(int startupDpi);
    // A submenu window of `root`'s family.
    TFmMenu(TFmMenu& root, SubMenuKey);
    ~TFmMenu() override;

    // What an opener does: submenus open to the right, then LoadData.
    void Popup(MenuItem& item, POINT screen);
    // Rebuilds the rows from the visible children of `item` and sizes the window; FmMenu also places itself at pt
    // (or left of / above it when there is no room) and shows. Item states are read now.
    void LoadData(MenuItem& item, POINT pt);
    // Hides this window and every submenu window below it; FmMenu's hide runs the OnHide callback.
    void Hide();
    bool IsVisible() const;
    // Puts the window on top of the topmost windows again, without activating it.
    void BringToTop();

    // The value in the user data of every menu window and panel.
    LONG_PTR Marker() const { return root_->marker_; }
    // Whether the window under a screen point carries the marker.
    static bool IsMenuWindowAt(POINT screen, LONG_PTR marker);

    // FmMenu only: run when FmMenu hides (the main window stops its TimerMenu there) and before any menu window
    // shows (the main window hides its hint there).
    void SetOnHide(std::function<void()> onHide) { onHide_ = std::move(onHide); }
    void SetOnBeforeShow(std::function<void()> onBeforeShow) { onBeforeShow_ = std::move(onBeforeShow); }
    // Whether the show/hide hotkey is registered: shortcut texts are black when it is, grey when not.
    void SetShowHideHotkeyRegistered(bool registered);

    // The side on which this window opens its submenu.
    bool ShowSubMenuAtRight = true;

    // Shared by all menu windows of the family; the values of the latest LoadData.
    const MenuMetrics& Metrics() const { return root_->metrics_; }
    MenuItem* Item() const { return FMenuItem; }
    // SelectedItem: the menu index whose submenu is pending or open.
    int SelectedMenuIndex() const { return SelectedItem; }
    TFmMenu* SubMenu() const { return FmMenuSub.get(); }
    HWND PanelHandle() const { return Panel1->Handle(); }
    std::size_t RowCount() const { return Panel1->RowCount(); }
    // Rows in the order shown; bounds are in the panel's client pixels.
    const TLabelMenu& Row(std::size_t index) const { return Panel1->Row(index); }

  private:
    void CreateWindowAndPanel();
    void RegisterHandlers();
    bool IsRoot() const { return root_ == this; }
    int PpiAt(POINT screen) const;
    void ShowAt(int left, int top);
    void FormHide();
    void UserMsgMenuItemSelected(int index);
    void UserMsgMenuItemSelecting(int index);
    void TimerDirTimer();
    void TimerBringToFrontTimer();
    void RowCommand(TLabelMenu& row);
    bool SubMenuShowing() const;
    void PaintFrame();

    TFmMenu* root_;
    MenuPanel* Panel1 = nullptr;
    kit::Timer TimerDir{[this] { TimerDirTimer(); }};
    kit::Timer TimerBringToFront{[this] { TimerBringToFrontTimer(); }};
    std::unique_ptr<TFmMenu> FmMenuSub;
    MenuItem* FMenuItem = nullptr;
    int SelectedItem = 0;  // not reset by LoadData

    // Held by FmMenu for the whole family.
    LONG_PTR marker_ = 0;
    int startupDpi_ = 0;
    MenuMetrics metrics_;
    bool showHideHotkeyRegistered_ = false;
    std::function<void()> onHide_;
    std::function<void()> onBeforeShow_;
};

}  // namespace norvane
