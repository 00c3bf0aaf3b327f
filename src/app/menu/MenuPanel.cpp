// Panel1 of a menu window: rows painted and driven without windows of their own.
#include "app/menu/MenuPanel.h"

#include <windowsx.h>

#include <utility>

#include "kit/PaintScope.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

const kit::WindowClass& PanelClass() {
    static const kit::WindowClass windowClass(
        kit::WindowClassOptions{.Name = L"NorvaneMenuPanel", .Style = CS_DBLCLKS});
    return windowClass;
}

}  // namespace

MenuPanel::MenuPanel(HWND menuWindow, LONG_PTR marker) {
    Create(PanelClass(), kit::WindowCreateParams{.Title = L"",
                                                 .Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                                 .ExStyle = 0,
                                                 .ParentOrOwner = menuWindow,
                                                 .X = 0,
                                                 .Y = 0,
                                                 .Width = 0,
                                                 .Height = 0});
    SetMarker(Handle(), marker);
}

void MenuPanel::ClearRows() {
    hot_ = nullptr;
    pressed_ = nullptr;
    if (GetCapture() == Handle()) {
        ReleaseCapture();
    }
    // Tracking ends when the window hides; asking again is harmless.
    trackingLeave_ = false;
    rows_.clear();
    InvalidateRect(Handle(), nullptr, FALSE);
}

TLabelMenu& MenuPanel::AddRow(std::unique_ptr<TLabelMenu> row) {
    rows_.push_back(std::move(row));
    InvalidateRect(Handle(), &rows_.back()->Bounds(), FALSE);
    return *rows_.back();
}

TLabelMenu* MenuPanel::RowAt(POINT client) const {
    for (const auto& row : rows_) {
        if (PtInRect(&row->Bounds(), client)) {
            return row.get();
        }
    }
    return nullptr;
}

void MenuPanel::SetHot(TLabelMenu* row) {
    if (row == hot_) {
        return;
    }
    TLabelMenu* previous = std::exchange(hot_, row);
    if (previous != nullptr) {
        previous->PointerLeft();
    }
    if (row != nullptr) {
        row->PointerEntered();
    }
}

void MenuPanel::OnMouseMove(POINT point) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    SetHot(RowAt(point));
}

void MenuPanel::OnButtonDown(POINT point) {
    SetHot(RowAt(point));
    pressed_ = hot_;
    if (pressed_ != nullptr) {
        SetCapture(Handle());
    }
}

void MenuPanel::OnButtonUp(POINT point) {
    TLabelMenu* row = std::exchange(pressed_, nullptr);
    if (GetCapture() == Handle()) {
        ReleaseCapture();
    }
    if (row != nullptr && PtInRect(&row->Bounds(), point)) {
        // Last: a command hides the menu and may reload or destroy it.
        row->Clicked();
    }
}

void MenuPanel::Paint() {
    const kit::BufferedPaint paint(Handle());
    const HDC dc = paint.Dc();
    RECT client{};
    GetClientRect(Handle(), &client);
    if (dc == nullptr || client.right <= 0 || client.bottom <= 0) {
        return;
    }
    {
        const UniqueBrush background(CreateSolidBrush(kColor));
        FillRect(dc, &client, background.Get());
    }
    for (const auto& row : rows_) {
        RECT overlap{};
        if (!IntersectRect(&overlap, &row->Bounds(), &paint.Area())) {
            continue;
        }
        // A row paints inside its own bounds only, as a label would.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, row->Bounds().left, row->Bounds().top, row->Bounds().right, row->Bounds().bottom);
        row->Paint(dc);
        RestoreDC(dc, saved);
    }
}

LRESULT MenuPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(point);
            return 0;
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            if (pressed_ == nullptr) {
                SetHot(nullptr);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnButtonDown(point);
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(point);
            return 0;
        case WM_CAPTURECHANGED:
            pressed_ = nullptr;
            return 0;
        default:
            break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace norvane
