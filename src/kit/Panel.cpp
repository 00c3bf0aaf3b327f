// A child window that paints and drives windowless controls.
#include "kit/Panel.h"

#include <windowsx.h>

#include "kit/PaintScope.h"
#include "kit/WindowDpi.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane::kit {
namespace {

const WindowClass& PanelClass() {
    static const WindowClass windowClass(WindowClassOptions{.Name = L"KitPanel", .Style = CS_DBLCLKS});
    return windowClass;
}

}  // namespace

Panel::Panel(HWND parent, const RECT& units, const PanelStyle& style) : style_(style) {
    const Window* owner = FromHandle(parent);
    const RECT pixels = ScaleRect(units, owner != nullptr ? owner->Dpi() : DpiOf(parent));
    Create(PanelClass(), WindowCreateParams{.Title = L"",
                                            .Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                            .ExStyle = WS_EX_CONTROLPARENT,
                                            .ParentOrOwner = parent,
                                            .X = pixels.left,
                                            .Y = pixels.top,
                                            .Width = pixels.right - pixels.left,
                                            .Height = pixels.bottom - pixels.top});
    SetBounds(units);
    SetMarker(Handle(), style_.Marker);
}

void Panel::SetStyle(const PanelStyle& style) {
    style_ = style;
    SetMarker(Handle(), style_.Marker);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void Panel::Attach(std::unique_ptr<Control> control) {
    control->panel_ = this;
    controls_.push_back(std::move(control));
    InvalidateControl(*controls_.back());
}

RECT Panel::ToPixels(const RECT& units) const {
    return ScaleRect(units, Dpi());
}

Control* Panel::HitTest(POINT pixels) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control& control = **it;
        const RECT bounds = ToPixels(control.Bounds());
        if (control.Visible() && control.Interactive() && PtInRect(&bounds, pixels)) {
            return &control;
        }
    }
    return nullptr;
}

void Panel::InvalidateControl(const Control& control) {
    if (Handle() != nullptr) {
        const RECT bounds = ToPixels(control.Bounds());
        InvalidateRect(Handle(), &bounds, FALSE);
    }
}

void Panel::SetHot(Control* control) {
    if (control == hot_) {
        return;
    }
    if (hot_ != nullptr) {
        hot_->MouseLeave();
    }
    hot_ = control;
    if (hot_ != nullptr) {
        hot_->MouseEnter();
    }
    if (OnHotChange) {
        OnHotChange(hot_);
    }
}

void Panel::OnMouseMove(POINT point) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    SetHot(HitTest(point));
}

void Panel::OnButtonDown(POINT point) {
    Control* control = HitTest(point);
    SetHot(control);
    if (control != nullptr) {
        pressed_ = control;
        SetCapture(Handle());
        control->MouseDown(point);
    }
}

void Panel::OnButtonUp(POINT point) {
    Control* control = std::exchange(pressed_, nullptr);
    if (control == nullptr) {
        return;
    }
    // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED it sends does not cancel this click.
    ReleaseCapture();
    const RECT bounds = ToPixels(control->Bounds());
    control->MouseUp(point, control->Visible() && control->Interactive() && PtInRect(&bounds, point));
    SetHot(HitTest(point));
}

void Panel::Paint() {
    const BufferedPaint paint(Handle());
    const HDC dc = paint.Dc();
    RECT client{};
    GetClientRect(Handle(), &client);
    const int width = client.right;
    const int height = client.bottom;
    if (dc == nullptr || width <= 0 || height <= 0) {
        return;
    }

    const UniqueBrush background(CreateSolidBrush(style_.Background));
    FillRect(dc, &client, background.Get());
    if (style_.BorderUnits > 0) {
        const int border = Scale(style_.BorderUnits, Dpi());
        const UniqueBrush brush(CreateSolidBrush(style_.BorderColor));
        const RECT edges[] = {{0, 0, width, border},
                              {0, height - border, width, height},
                              {0, 0, border, height},
                              {width - border, 0, width, height}};
        for (const RECT& edge : edges) {
            FillRect(dc, &edge, brush.Get());
        }
    }
    for (const auto& control : controls_) {
        const RECT bounds = ToPixels(control->Bounds());
        RECT overlap{};
        if (!control->Visible() || !IntersectRect(&overlap, &bounds, &paint.Area())) {
            continue;
        }
        // A control paints inside its own bounds only.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        control->Paint(dc, bounds, Dpi());
        RestoreDC(dc, saved);
    }
}

LRESULT Panel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SIZE:
            InvalidateRect(Handle(), nullptr, FALSE);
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
            if (Control* control = std::exchange(pressed_, nullptr)) {
                control->MouseUp(POINT{-1, -1}, false);
            }
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && hot_ != nullptr) {
                SetCursor(hot_->Cursor());
                return TRUE;
            }
            break;
        default:
            break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace norvane::kit
