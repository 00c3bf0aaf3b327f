// A child window that paints and drives windowless controls.
#include "kit/Panel.h"

#include <cstddef>

#include "kit/PaintScope.h"
#include "kit/WindowDpi.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane::kit {
namespace {

const WindowClass& PanelClass() {
    // The class is registered on first use only; CS_DBLCLKS makes the panel receive double-click
    // messages.
    static const WindowClass windowClass(WindowClassOptions{.Name = L"KitPanel", .Style = CS_DBLCLKS});
    return windowClass;
}

}  // namespace

Panel::Panel(HWND parent, const RECT& units, const PanelStyle& style) : style_(style) {
    const Window* owner = FromHandle(parent);
    // The parent's density is used here because the panel's own density is not known before its
    // window exists.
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
    // Maps the control under the point to its index in controls_; no control gives
    // PointerTracker::kNone.
    pointer_.HitTest = [this](POINT client) { return TargetOf(HitTest(client)); };
    // The old control is told first, then the new one, and OnHotChange gets null when the mouse is
    // over no control.
    pointer_.OnHoverChange = [this](PointerTracker::Target left, PointerTracker::Target entered) {
        if (Control* control = ControlOf(left)) {
            control->MouseLeave();
        }
        if (Control* control = ControlOf(entered)) {
            control->MouseEnter();
        }
        if (OnHotChange) {
            OnHotChange(ControlOf(entered));
        }
    };
    // A press on no control goes to SurfacePressed and returns false; a press on a control reaches
    // that control and returns true.
    pointer_.OnPress = [this](PointerTracker::Target target, const PointerEvent& event) {
        Control* control = ControlOf(target);
        if (control == nullptr) {
            SurfacePressed(event);
            return false;
        }
        control->MouseDown(event.Client);
        return true;
    };
    // MouseUp reaches the control only if this release follows its own press; hover is then
    // updated, because the pointer may now be over a different control.
    pointer_.OnRelease = [this](const PointerTracker::Release& release) {
        Control* control = ControlOf(release.Pressed);
        if (!release.Followed || control == nullptr) {
            return;
        }
        control->MouseUp(release.Event.Client, release.Inside);
        pointer_.UpdateHover(release.Event.Client);
    };
    // A cancelled press ends with MouseUp at (-1, -1) and inside set to false, so the control does
    // not treat it as a click.
    pointer_.OnCancel = [this](PointerTracker::Target pressed, bool) {
        if (Control* control = ControlOf(pressed)) {
            control->MouseUp(POINT{-1, -1}, false);
        }
    };
}

void Panel::SetStyle(const PanelStyle& style) {
    style_ = style;
    SetMarker(Handle(), style_.Marker);
    // FALSE asks for no erase, because Paint fills the whole client area itself.
    InvalidateRect(Handle(), nullptr, FALSE);
}

void Panel::Attach(std::unique_ptr<Control> control) {
    control->panel_ = this;
    // Appended last, the control is painted after the earlier ones and is found first by HitTest.
    controls_.push_back(std::move(control));
    InvalidateControl(*controls_.back());
}

RECT Panel::ToPixels(const RECT& units) const {
    return ScaleRect(units, Dpi());
}

Control* Panel::HitTest(POINT pixels) const {
    // Walks from the control added last, so where two controls overlap, the one added later wins.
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
    // Before the window exists there is nothing to invalidate; the control is painted with the
    // first WM_PAINT.
    if (Handle() != nullptr) {
        const RECT bounds = ToPixels(control.Bounds());
        InvalidateRect(Handle(), &bounds, FALSE);
    }
}

Control* Panel::ControlOf(PointerTracker::Target target) const {
    // Any index outside controls_, including a negative one, gives null.
    return target >= 0 && static_cast<std::size_t>(target) < controls_.size()
               ? controls_[static_cast<std::size_t>(target)].get()
               : nullptr;
}

// A linear search by pointer; a null or unknown control gives kNone.
PointerTracker::Target Panel::TargetOf(const Control* control) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].get() == control) {
            return static_cast<PointerTracker::Target>(i);
        }
    }
    return PointerTracker::kNone;
}

bool Panel::SetCursorShape() {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(Handle(), &cursor);
    // The surface's cursor applies only where no control is under the point; otherwise the hovered
    // control's cursor is used, and false leaves the class cursor.
    if (HitTest(cursor) == nullptr) {
        if (const HCURSOR shape = CursorOnSurface(cursor)) {
            SetCursor(shape);
            return true;
        }
    }
    if (const Control* hot = HotControl()) {
        SetCursor(hot->Cursor());
        return true;
    }
    return false;
}

void Panel::Paint() {
    const BufferedPaint paint(Handle());
    const HDC dc = paint.Dc();
    RECT client{};
    GetClientRect(Handle(), &client);
    const int width = client.right;
    const int height = client.bottom;
    // A null context means BufferedPaint had nothing to repaint or ran out of GDI resources.
    if (dc == nullptr || width <= 0 || height <= 0) {
        return;
    }

    const UniqueBrush background(CreateSolidBrush(style_.Background));
    // The whole client rectangle is filled, but only the update area is copied to the screen.
    FillRect(dc, &client, background.Get());
    if (style_.BorderUnits > 0) {
        const int border = Scale(style_.BorderUnits, Dpi());
        const UniqueBrush brush(CreateSolidBrush(style_.BorderColor));
        // For example, with a width of 200 and a border of 2 pixels, the top edge is {0, 0, 200,
        // 2} and the left edge is {0, 0, 2, height}.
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
        // Controls that are hidden or outside the update area are skipped.
        if (!control->Visible() || !IntersectRect(&overlap, &bounds, &paint.Area())) {
            continue;
        }
        // A control paints inside its own bounds only.
        const SavedDcState saved(dc);
        // SavedDcState puts the clipping back when this iteration ends, so one control's clip
        // never limits the next.
        IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        control->Paint(dc, bounds, Dpi());
    }
}

LRESULT Panel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Nothing is erased, because Paint covers every pixel of the client area.
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SIZE:
            // The whole panel is repainted on a size change, because the right and bottom border
            // edges move with the size.
            InvalidateRect(Handle(), nullptr, FALSE);
            return 0;
        case WM_SETCURSOR:
            // Only the client area is handled here; for borders and other hit codes, and when no
            // cursor is chosen, the message goes on to Window.
            if (LOWORD(lParam) == HTCLIENT && SetCursorShape()) {
                return TRUE;
            }
            break;
        default:
            break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace norvane::kit
