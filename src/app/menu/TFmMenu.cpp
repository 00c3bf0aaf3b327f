// The popup menu window and its submenu windows.
#include "app/menu/TFmMenu.h"

#include <shellscalingapi.h>

#include <chrono>
#include <random>
#include <utility>
#include <vector>

#include "core/Dpi.h"
#include "core/Instance.h"
#include "kit/Fonts.h"
#include "kit/Geometry.h"
#include "kit/PaintScope.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

const kit::WindowClass& MenuClass() {
    // There is no class background because WM_ERASEBKGND is answered with 1 and the panel paints
    // the client area; CS_SAVEBITS asks the system to keep the pixels under the window.
    static const kit::WindowClass windowClass(
        kit::WindowClassOptions{.Name = L"NorvaneMenu", .Style = CS_SAVEBITS | CS_DBLCLKS, .Background = nullptr});
    return windowClass;
}

constexpr int kInitialSize = 10;

// The window's 1-pixel frame lies outside its client area, where Panel1 sits at (0, 0).
constexpr int kFrameWidth = 1;

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

// This constructor makes the family root, so root_ points at itself; a startup density of 0 or
// less falls back to kBaseDpi.
TFmMenu::TFmMenu(int startupDpi) : root_(this), startupDpi_(startupDpi > 0 ? startupDpi : kBaseDpi) {
    // The seed mixes random_device with the clock, and the marker is drawn before
    // CreateWindowAndPanel, which stores it in both the window and the panel.
    std::mt19937 random(static_cast<std::mt19937::result_type>(
        std::random_device{}() ^ std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    marker_ = static_cast<LONG_PTR>(DrawWindowMarker(kMenuWindowMarkerBase, random));
    CreateWindowAndPanel();
}

// A submenu leaves its own marker_ and startupDpi_ at their defaults, because the marker, the
// metrics and the startup density are all read through root_.
TFmMenu::TFmMenu(TFmMenu& root, SubMenuKey) : root_(&root) {
    CreateWindowAndPanel();
}

TFmMenu::~TFmMenu() {
    // Submenus first, then this window while every member is still whole for the messages destruction sends.
    FmMenuSub.reset();
    TimerDir.Stop();
    TimerBringToFront.Stop();
    if (Handle() != nullptr) {
        DestroyWindow(Handle());
    }
}

void TFmMenu::CreateWindowAndPanel() {
    // Registered first: the frame's size is asked for while the window is created.
    RegisterHandlers();
    // This is an unowned popup that is never activated, has no taskbar button as a tool window,
    // and stays topmost; its 1-pixel frame comes from the WM_NCCALCSIZE handler.
    Create(MenuClass(), kit::WindowCreateParams{.Title = L"",
                                                .Style = WS_POPUP,
                                                .ExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                                .ParentOrOwner = nullptr,
                                                .X = 0,
                                                .Y = 0,
                                                .Width = kInitialSize,
                                                .Height = kInitialSize});
    // The panel carries the same marker as the window, which for a submenu is the root's marker.
    Panel1 = &Add<MenuPanel>(Marker());
    SetMarker(Handle(), Marker());
}

void TFmMenu::RegisterHandlers() {
    On(WM_MOUSEACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return MA_NOACTIVATE; });
    On(WM_NCCALCSIZE, [](WPARAM wParam, LPARAM lParam) -> LRESULT {
        // With wParam TRUE, lParam points to an NCCALCSIZE_PARAMS whose first rect is the proposed
        // client area; otherwise it points to a plain RECT. Shrinking by 1 on each side turns a
        // 100 by 50 window into a 98 by 48 client area.
        auto* rect =
            wParam != FALSE ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        InflateRect(rect, -kFrameWidth, -kFrameWidth);
        return 0;
    });
    On(WM_NCPAINT, [this](WPARAM, LPARAM) -> LRESULT {
        PaintFrame();
        return 0;
    });
    // Nothing to redraw: the frame looks the same either way, and the window is never activated.
    On(WM_NCACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
    On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return 1; });
    // LoadData sized the window for the monitor it shows on; the system's suggestion would undo that.
    On(WM_DPICHANGED, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    On(kUserMsgMenuItemSelected, [this](WPARAM, LPARAM lParam) -> LRESULT {
        UserMsgMenuItemSelected(static_cast<int>(lParam));
        return 0;
    });
    On(kUserMsgMenuItemSelecting, [this](WPARAM, LPARAM lParam) -> LRESULT {
        UserMsgMenuItemSelecting(static_cast<int>(lParam));
        return 0;
    });
}

bool TFmMenu::IsMenuWindowAt(POINT screen, LONG_PTR marker) {
    const HWND window = WindowFromPoint(screen);
    // A marker of 0 never matches, so a window with 0 in its user data is never taken for a menu
    // window.
    return marker != 0 && window != nullptr && GetWindowLongPtrW(window, GWLP_USERDATA) == marker;
}

bool TFmMenu::IsVisible() const {
    return Handle() != nullptr && IsWindowVisible(Handle());
}

void TFmMenu::SetShowHideHotkeyRegistered(bool registered) {
    // The flag lives in the root, where each row reads it through its host; every panel from the
    // root down the submenu chain is invalidated so that the shortcut texts repaint.
    root_->showHideHotkeyRegistered_ = registered;
    for (const TFmMenu* menu = root_; menu != nullptr; menu = menu->FmMenuSub.get()) {
        InvalidateRect(menu->Panel1->Handle(), nullptr, FALSE);
    }
}

int TFmMenu::PpiAt(POINT screen) const {
    // The monitor the window is about to show on, so that a menu opened on another monitor is sized for it.
    UINT dpiX = 0;
    UINT dpiY = 0;
    const HMONITOR monitor = MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST);
    // Falls back to the window's own density when there is no monitor, when the query fails or
    // when it reports 0.
    if (monitor != nullptr && SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiY > 0) {
        return static_cast<int>(dpiY);
    }
    return static_cast<int>(kit::Window::Dpi());
}

void TFmMenu::Popup(MenuItem& item, POINT screen) {
    ShowSubMenuAtRight = true;
    LoadData(item, screen);
}

void TFmMenu::LoadData(MenuItem& item, POINT pt) {
    // The metrics are recomputed for the monitor at pt and stored in the root, so a submenu's
    // LoadData changes them for the whole family.
    const int ppi = PpiAt(pt);
    MenuMetrics& metrics = root_->metrics_;
    metrics = MenuMetricsFor(ppi, root_->startupDpi_);

    // The rows go; a submenu that one of them opened goes with them.
    if (FmMenuSub != nullptr) {
        FmMenuSub->Hide();
    }
    Panel1->ClearRows();
    FMenuItem = &item;

    // The font size comes from the metrics but is scaled against the startup density, not against
    // ppi.
    const HFONT font = kit::Fonts::Ui(metrics.MenuFontSize, static_cast<UINT>(root_->startupDpi_));
    const MenuImageList& imageList = MenuImageList::ForRowHeight(metrics.MenuRowHeight);
    // The callbacks capture this window, so each row asks and reports to its own menu window.
    const TLabelMenu::Host host{
        .hMenuWnd = Handle(),
        .Panel = Panel1->Handle(),
        .Font = font,
        .MenuRowHeight = metrics.MenuRowHeight,
        .ShowHideHotkeyRegistered = &root_->showHideHotkeyRegistered_,
        .SubMenuShowing = [this] { return SubMenuShowing(); },
        .OnCommand = [this](TLabelMenu& row) { RowCommand(row); },
    };

    std::vector<TLabelMenu*> rows;
    std::vector<MenuRowMeasure> measures;
    {
        const kit::WindowDc dc(Panel1->Handle());
        for (MenuItem* child : item.VisibleChildren()) {
            auto row = std::make_unique<TLabelMenu>(*child, imageList, host);
            // The row is measured before AddRow takes ownership of it; the reference that AddRow
            // returns is kept so the bounds can be set after layout.
            measures.push_back(MenuRowMeasure{.IsLine = row->IsLine, .TextWidth = row->MeasureTextWidth(dc.Get())});
            rows.push_back(&Panel1->AddRow(std::move(row)));
        }
    }

    // layout.Rows follows the order of measures, so its i-th rect belongs to rows[i].
    const MenuLayout layout = LayOutMenu(measures, metrics, ppi, root_->startupDpi_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->SetBounds(kit::ToRECT(layout.Rows[i]));
    }
    SetWindowPos(Panel1->Handle(), nullptr, 0, 0, layout.PanelWidth, layout.PanelHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(Handle(), nullptr, 0, 0, layout.WindowWidth, layout.WindowHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Panel1->Handle(), nullptr, FALSE);

    // Only FmMenu places and shows itself here; a submenu is placed and shown by its parent's
    // TimerDirTimer.
    if (IsRoot()) {
        const Point place = PlaceTopMenu(kit::FromPOINT(pt), layout.WindowWidth, layout.WindowHeight,
                                         GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        ShowAt(place.X, place.Y);
    }
}

void TFmMenu::ShowAt(int left, int top) {
    // FormShow.
    if (root_->onBeforeShow_) {
        root_->onBeforeShow_();
    }
    // A dialog's modality disables every other window of the program, menu windows included; a menu that shows
    // meanwhile (the tray menu, the way out while a dialog is open) takes input.
    EnableWindow(Handle(), TRUE);
    // The window is raised into the topmost band, moved and shown in a single call, without
    // activation.
    SetWindowPos(Handle(), HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Other topmost windows that show at the same moment may still end above; the timer raises it once more.
    TimerBringToFront.Start(1);
}

void TFmMenu::BringToTop() {
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TFmMenu::Hide() {
    // A hidden window is left alone, so FormHide and the OnHide callback run once per showing.
    if (!IsVisible()) {
        return;
    }
    ShowWindow(Handle(), SW_HIDE);
    FormHide();
}

void TFmMenu::FormHide() {
    TimerDir.Stop();
    TimerBringToFront.Stop();
    if (FmMenuSub != nullptr) {
        FmMenuSub->Hide();
    }
    // Hiding runs down the chain through each submenu's Hide, but only FmMenu calls onHide_.
    if (IsRoot() && onHide_) {
        onHide_();
    }
}

bool TFmMenu::SubMenuShowing() const {
    return FmMenuSub != nullptr && FmMenuSub->IsVisible();
}

void TFmMenu::UserMsgMenuItemSelected(int index) {
    // Any pending submenu opening is cancelled. A different index also closes the open submenu and
    // clears every row's hover flag, while SelectedItem keeps its value.
    TimerDir.Stop();
    if (index == SelectedItem) {
        return;
    }
    if (SubMenuShowing()) {
        FmMenuSub->Hide();
    }
    for (std::size_t i = 0; i < Panel1->RowCount(); ++i) {
        Panel1->Row(i).SetMouseEnter(false);
    }
}

void TFmMenu::UserMsgMenuItemSelecting(int index) {
    TimerDir.Stop();
    // The same index with its submenu already open is left as it is. Otherwise the old submenu
    // closes, and the submenu for the new index opens 500 ms later through TimerDirTimer.
    if (index == SelectedItem && SubMenuShowing()) {
        return;
    }
    if (FmMenuSub != nullptr) {
        FmMenuSub->Hide();
    }
    SelectedItem = index;
    TimerDir.Start(kTimerDirInterval);
}

void TFmMenu::TimerDirTimer() {
    TLabelMenu* row = nullptr;
    // Looks for the row that carries SelectedItem; if no row carries it, nothing opens.
    for (std::size_t i = 0; i < Panel1->RowCount() && row == nullptr; ++i) {
        if (Panel1->Row(i).FMenuItem.MenuIndex() == SelectedItem) {
            row = &Panel1->Row(i);
        }
    }
    if (row == nullptr) {
        return;
    }
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(Panel1->Handle(), &pointer);
    // After the delay, the submenu opens only if the pointer is still over that row and the row's
    // item has children.
    if (!PtInRect(&row->Bounds(), pointer) || !row->FMenuItem.HasChildren()) {
        return;
    }
    POINT rowTopLeft{row->Bounds().left, row->Bounds().top};
    ClientToScreen(Panel1->Handle(), &rowTopLeft);

    // The submenu window is made once and reused, and LoadData rebuilds its rows each time.
    if (FmMenuSub == nullptr) {
        FmMenuSub = std::make_unique<TFmMenu>(*root_, SubMenuKey{});
    }
    MenuItem& item = row->FMenuItem;
    // The submenu is loaded with its top raised by kSubMenuRaise; as a submenu it does not show
    // itself here.
    FmMenuSub->LoadData(item, POINT{rowTopLeft.x, rowTopLeft.y - kSubMenuRaise});

    RECT client{};
    RECT subClient{};
    GetClientRect(Handle(), &client);
    GetClientRect(FmMenuSub->Handle(), &subClient);
    const RECT subWindow = WindowRect(FmMenuSub->Handle());
    // A client rect starts at 0, so client.right is the client width; from these values and the
    // screen size, PlaceSubMenu picks the side and the top-left corner.
    const SubMenuPlacement placement =
        PlaceSubMenu(SubMenuRequest{.RowTopLeft = {rowTopLeft.x, rowTopLeft.y},
                                    .RowHeight = row->Bounds().bottom - row->Bounds().top,
                                    .ParentLeft = WindowRect(Handle()).left,
                                    .ParentClientWidth = client.right,
                                    .ParentShowsAtRight = ShowSubMenuAtRight,
                                    .SubWindowHeight = subWindow.bottom - subWindow.top,
                                    .SubClientWidth = subClient.right,
                                    .ScreenWidth = GetSystemMetrics(SM_CXSCREEN),
                                    .ScreenHeight = GetSystemMetrics(SM_CYSCREEN)});
    // The chosen side is handed down, so the next level's request starts from it.
    FmMenuSub->ShowSubMenuAtRight = placement.ShowSubMenuAtRight;
    FmMenuSub->ShowAt(placement.Left, placement.Top);
}

void TFmMenu::TimerBringToFrontTimer() {
    BringToTop();
}

void TFmMenu::RowCommand(TLabelMenu& row) {
    // The handler is copied first: hiding, and whatever the handler does, may free the row.
    const std::function<void()> handler = row.FMenuItem.OnClick;
    // Hiding the root hides every window of the family before the handler runs.
    root_->Hide();
    if (handler) {
        handler();
    }
}

void TFmMenu::PaintFrame() {
    // A whole-window DC is needed because the frame lies outside the client area; the rect is in
    // window coordinates starting at 0, 0.
    const kit::WindowDc dc(Handle(), kit::WindowDc::Area::WholeWindow);
    if (dc.Get() == nullptr) {
        return;
    }
    const RECT window = WindowRect(Handle());
    const RECT frame{0, 0, window.right - window.left, window.bottom - window.top};
    const UniqueBrush brush(CreateSolidBrush(kFrameColor));
    // FrameRect draws 1 pixel wide, which matches the width that WM_NCCALCSIZE reserves.
    FrameRect(dc.Get(), &frame, brush.Get());
}

}  // namespace norvane
