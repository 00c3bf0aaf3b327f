// The preview hint window.
#include "app/hint/TFmHint.h"

#include <algorithm>
#include <utility>

#include "core/PreviewHint.h"
#include "kit/Fonts.h"
#include "kit/Geometry.h"
#include "kit/PaintScope.h"
#include "kit/WindowClass.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

// The class is registered on first use and shared by every hint window. CS_SAVEBITS lets the
// system restore what the short-lived popup covered. With no background brush nothing is erased,
// which is fine because FormPaint fills the whole client itself.
const kit::WindowClass& HintClass() {
    static const kit::WindowClass windowClass(
        kit::WindowClassOptions{.Name = L"NorvaneHint", .Style = CS_SAVEBITS, .Background = nullptr});
    return windowClass;
}

// Finds the monitor that contains the point, or the nearest one when the point lies off every
// screen, and returns its work area, which excludes taskbars.
Rect WorkAreaAt(POINT screen) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), &monitor);
    return kit::FromRECT(monitor.rcWork);
}

}  // namespace

TFmHint::TFmHint() {
    RegisterHandlers();
    // The window starts hidden (no WS_VISIBLE), zero-sized and at the origin. SetHint or
    // SetButtonHint must size and place it, and Show makes it visible.
    Create(HintClass(), kit::WindowCreateParams{.Title = L"",
                                                .Style = WS_POPUP,
                                                .ExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                                .ParentOrOwner = nullptr,
                                                .X = 0,
                                                .Y = 0,
                                                .Width = 0,
                                                .Height = 0});
    // Until SetLook supplies the labels' font, the default UI font at 96 DPI is used, so measuring
    // and painting have a font from the start.
    font_ = kit::Fonts::Ui(kit::Fonts::kDefaultPoints, USER_DEFAULT_SCREEN_DPI);
}

TFmHint::~TFmHint() {
    // The pending raise is stopped before the window goes away, so its callback never acts on a
    // destroyed handle.
    TimerBringToFront.Stop();
    if (Handle() != nullptr) {
        DestroyWindow(Handle());
    }
}

void TFmHint::RegisterHandlers() {
    // MA_NOACTIVATE lets a click on the hint leave activation and focus with the window the user
    // works in.
    On(WM_MOUSEACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return MA_NOACTIVATE; });
    // The box never covers what it explains: the pointer on it has left the label or button.
    On(WM_MOUSEMOVE, [this](WPARAM, LPARAM) -> LRESULT {
        // The callback is optional; with none set, pointer movement over the box is ignored.
        if (OnPointerOver) {
            OnPointerOver();
        }
        return 0;
    });
    // Nothing to redraw: the window is never activated.
    On(WM_NCACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
    // The box was sized for the monitor it shows on; the system's suggestion would undo that.
    On(WM_DPICHANGED, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    kit::HandlePaint(*this, [this] { FormPaint(); });
}

void TFmHint::SetHintText(std::wstring text) {
    // The window size stays the same here. The box keeps its old size until SetHint or
    // SetButtonHint measures the new HintText. Invalidating without erase is enough, since
    // FormPaint covers every pixel.
    HintText = std::move(text);
    SetWindowTextW(Handle(), HintText.c_str());
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TFmHint::SetLook(HFONT font, COLORREF frame, COLORREF background) {
    // The handle is only stored; the window never deletes it, so the font must outlive the window.
    font_ = font;
    frame_ = frame;
    background_ = background;
    InvalidateRect(Handle(), nullptr, FALSE);
}

// DT_CALCRECT in kMeasureFormat makes DrawTextW draw nothing. Instead it moves rect's right and
// bottom to the wrapped text's extent, so MaxHeight is only a starting value. For example, a text
// wrapping into three 16-pixel lines within 300 gives {0, 0, ≤300, 48}. Without a DC the result is
// empty.
RECT TFmHint::CalcHintRect(int MaxWidth, int MaxHeight, const std::wstring& AHint) const {
    RECT rect{0, 0, MaxWidth, MaxHeight};
    const kit::WindowDc dc(Handle());
    if (dc.Get() == nullptr) {
        return RECT{};
    }
    // The same font as FormPaint is selected, otherwise the measured line breaks would differ from
    // the painted ones.
    const SelectGuard font(dc.Get(), font_);
    DrawTextW(dc.Get(), AHint.c_str(), static_cast<int>(AHint.size()), &rect, kMeasureFormat);
    return rect;
}

void TFmHint::SetHint(POINT pt, int itemHeight) {
    // pt lies itemHeight below the pointer, so subtracting it takes the monitor under the pointer
    // itself, not one the moved point may reach below.
    const Rect work = WorkAreaAt(POINT{pt.x, pt.y - itemHeight});
    const Size most = HintMaxSize(work, itemHeight);
    // Measured in the box's text area, so that the painting wraps the text exactly where the measure did.
    const RECT text =
        CalcHintRect(std::max(0, most.Width - kHintPadding), std::max(0, most.Height - kHintPadding), HintText);
    const Rect bounds =
        PlaceHint(kit::FromPOINT(pt), Size{text.right - text.left, text.bottom - text.top}, work, itemHeight);
    Place(kit::ToRECT(bounds));
}

void TFmHint::SetButtonHint(POINT pointer, int buttonPanelHeight) {
    // The rect starts empty. With DT_SINGLELINE the measure widens it to the whole line without
    // wrapping. If no DC is available it stays zero-sized. The inner block releases the DC before
    // the window is moved.
    RECT text{};
    {
        const kit::WindowDc dc(Handle());
        if (dc.Get() != nullptr) {
            const SelectGuard font(dc.Get(), font_);
            DrawTextW(dc.Get(), HintText.c_str(), static_cast<int>(HintText.size()), &text,
                      DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    const Rect bounds = PlaceButtonHint(kit::FromPOINT(pointer), Size{text.right - text.left, text.bottom - text.top},
                                        WorkAreaAt(pointer), buttonPanelHeight);
    Place(kit::ToRECT(bounds));
}

void TFmHint::Place(const RECT& bounds) {
    // Position and size change without touching z order or activation; z order is handled by Show
    // and the timer.
    SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TFmHint::Show() {
    // One call both shows the window and lifts it above other topmost windows, and SWP_NOACTIVATE
    // keeps focus where it was.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Other topmost windows that show at the same moment may still end above; the timer raises it once more.
    TimerBringToFront.Start(1);
}

void TFmHint::Hide() {
    // A raise still pending from Show is dropped, so a hint hidden in that moment is not touched
    // again.
    TimerBringToFront.Stop();
    if (IsVisible()) {
        ShowWindow(Handle(), SW_HIDE);
    }
}

bool TFmHint::IsVisible() const {
    // A null handle, as after a failed creation, counts as hidden.
    return Handle() != nullptr && IsWindowVisible(Handle());
}

// A hint hidden before this expiry stays hidden: raising it never shows it.
void TFmHint::TimerBringToFrontTimer() {
    // Stopping at the first expiry makes the delayed raise happen once per Show.
    TimerBringToFront.Stop();
    if (IsVisible()) {
        // Unlike Show, SWP_SHOWWINDOW is absent, so only the z order changes.
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TFmHint::FormPaint() {
    const kit::BufferedPaint paint(Handle());
    const HDC dc = paint.Dc();
    if (dc == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(Handle(), &client);
    // Brushes are made for each paint in the current colours, so a SetLook takes effect on the
    // next repaint.
    const UniqueBrush background(CreateSolidBrush(background_));
    const UniqueBrush frame(CreateSolidBrush(frame_));
    FillRect(dc, &client, background.Get());
    // FrameRect draws a one-pixel border inside the client.
    FrameRect(dc, &client, frame.Get());
    RECT text = client;
    // A 200 x 50 client gives a text rectangle of {4, 4, 196, 46}.
    InflateRect(&text, -kTextInset, -kTextInset);
    const SelectGuard font(dc, font_);
    // Transparent mode keeps each text cell from painting over the filled background.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, HintText.c_str(), static_cast<int>(HintText.size()), &text, kPaintFormat);
}

}  // namespace norvane
