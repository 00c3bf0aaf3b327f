// The flat scroll bar of the folder column and the text area.
#include "app/main/FlowScrollBar.h"

#include <algorithm>
#include <utility>

#include "core/FlowLayout.h"
#include "kit/PaintScope.h"
#include "kit/WindowClass.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

// Fixed greys for the arrows and for the flat buttons' hot, pressed and edge looks; they don't
// follow the skin.
constexpr COLORREF kArrowColor = RGB(96, 96, 96);
constexpr COLORREF kButtonHotColor = RGB(229, 229, 229);
constexpr COLORREF kButtonPressedColor = RGB(204, 204, 204);
constexpr COLORREF kButtonEdgeColor = RGB(160, 160, 160);

// Registered on first use and shared by the vertical and horizontal bars.
const kit::WindowClass& ScrollBarClass() {
    static const kit::WindowClass windowClass(kit::WindowClassOptions{.Name = L"NorvaneFlowScrollBar"});
    return windowClass;
}

}  // namespace

FlowScrollBar::FlowScrollBar(HWND parent, ScrollOrientation orientation) : orientation_(orientation) {
    // Without WS_VISIBLE the bar stays hidden until SetShown(true). WS_CLIPSIBLINGS clips its
    // painting where sibling windows overlap it.
    Create(ScrollBarClass(), kit::WindowCreateParams{.Title = L"",
                                                     .Style = WS_CHILD | WS_CLIPSIBLINGS,
                                                     .ParentOrOwner = parent,
                                                     .X = 0,
                                                     .Y = 0,
                                                     .Width = 0,
                                                     .Height = 0});
    // Invalidates without erase; Paint fills the whole client itself.
    const auto repaint = [this] { InvalidateRect(Handle(), nullptr, FALSE); };
    kit::HandlePaint(*this, [this] { Paint(); });
    // Every part's rectangle is derived from the client size, so a resize repaints all of it.
    On(WM_SIZE, [repaint](WPARAM, LPARAM) {
        repaint();
        return LRESULT{0};
    });
    // The tracker deals in plain Target values. Part's values are Targets, with None equal to
    // kNone, so the casts in both directions keep hit testing and callbacks in step.
    pointer_.HitTest = [this](POINT client) { return static_cast<kit::PointerTracker::Target>(PartAt(client)); };
    pointer_.OnHoverChange = [repaint](kit::PointerTracker::Target, kit::PointerTracker::Target) { repaint(); };
    // Buttons and the thumb return true and the track false. OnRelease ignores releases whose
    // Followed flag is unset.
    pointer_.OnPress = [this](kit::PointerTracker::Target part, const kit::PointerEvent& event) {
        return OnPress(static_cast<Part>(part), event.Client, event.Screen);
    };
    pointer_.OnRelease = [this](const kit::PointerTracker::Release& release) { OnRelease(release); };
    pointer_.OnCancel = [repaint](kit::PointerTracker::Target, bool) { repaint(); };
    pointer_.OnDrag = [this](const kit::PointerTracker::Drag& drag) { OnDrag(drag); };
}

void FlowScrollBar::Place(const RECT& pixels, int buttonSize) {
    // Negative sizes are clamped to 0, so Length and Track never work with negative extents. The
    // whole bar is invalidated because a new button size moves every part.
    buttonSize_ = std::max(buttonSize, 0);
    SetWindowPos(Handle(), nullptr, pixels.left, pixels.top, std::max(0L, pixels.right - pixels.left),
                 std::max(0L, pixels.bottom - pixels.top), SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void FlowScrollBar::SetShown(bool shown) {
    // Checking first avoids redundant ShowWindow calls. SW_SHOWNA shows the bar without activating
    // anything.
    if (shown != Shown()) {
        ShowWindow(Handle(), shown ? SW_SHOWNA : SW_HIDE);
    }
}

bool FlowScrollBar::Shown() const {
    // Reads the WS_VISIBLE style bit rather than IsWindowVisible, so the bar reports its own state
    // even while its parent is hidden.
    return (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

int FlowScrollBar::Length() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    // The client origin is 0, 0, so right and bottom are the client's width and height.
    return orientation_ == ScrollOrientation::Vertical ? client.bottom : client.right;
}

int FlowScrollBar::Across() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return orientation_ == ScrollOrientation::Vertical ? client.right : client.bottom;
}

int FlowScrollBar::Track() const {
    // For example, a 200-pixel bar with 16-pixel buttons has a 168-pixel track. A bar shorter than
    // two buttons has 0.
    return std::max(0, Length() - 2 * buttonSize_);
}

void FlowScrollBar::SetThumb(int thumb) {
    // Only the track is invalidated, because the thumb only moves inside it. An unchanged offset
    // causes no repaint.
    if (thumb != thumb_) {
        thumb_ = thumb;
        const RECT track = TrackRect();
        InvalidateRect(Handle(), &track, FALSE);
    }
}

RECT FlowScrollBar::Oriented(int alongStart, int alongEnd) const {
    // For example, on a vertical bar 17 pixels across, Oriented(16, 184) is {0, 16, 17, 184}.
    if (orientation_ == ScrollOrientation::Vertical) {
        return RECT{0, alongStart, Across(), alongEnd};
    }
    return RECT{alongStart, 0, alongEnd, Across()};
}

RECT FlowScrollBar::BackButtonRect() const {
    // The clamps keep both buttons inside a bar shorter than one button. With a Length of 10 and
    // buttons of 16, both span 0 to 10 and overlap.
    return Oriented(0, std::min(buttonSize_, Length()));
}

RECT FlowScrollBar::ForwardButtonRect() const {
    return Oriented(std::max(0, Length() - buttonSize_), Length());
}

RECT FlowScrollBar::TrackRect() const {
    return Oriented(buttonSize_, buttonSize_ + Track());
}

RECT FlowScrollBar::ThumbRect() const {
    // The thumb keeps its length at every density, as the scroll arithmetic counts with it.
    return Oriented(buttonSize_ + thumb_, buttonSize_ + thumb_ + kThumbSize);
}

FlowScrollBar::Part FlowScrollBar::PartAt(POINT client) const {
    // The thumb comes first, so a press on it wins over the track beneath it. A point outside
    // every part yields None.
    const RECT parts[] = {ThumbRect(), BackButtonRect(), ForwardButtonRect(), TrackRect()};
    const Part names[] = {Part::Thumb, Part::BackButton, Part::ForwardButton, Part::Track};
    const RECT track = TrackRect();
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        RECT part = parts[i];
        if (names[i] == Part::Thumb) {
            // Only the part of the thumb inside the track is shown, so only that part takes presses.
            IntersectRect(&part, &part, &track);
        }
        if (PtInRect(&part, client)) {
            return names[i];
        }
    }
    return Part::None;
}

void FlowScrollBar::PaintButton(HDC dc, Part part) const {
    const RECT rect = part == Part::BackButton ? BackButtonRect() : ForwardButtonRect();
    const Part hot = Hot();
    const Part pressed = Pressed();
    // A button pressed and still under the pointer shows the dark fill. Hot, or pressed but left,
    // shows an edge with a lighter face. Otherwise the button gets no fill and the track colour
    // from Paint shows through.
    if (pressed == part && hot == part) {
        SetDCBrushColor(dc, kButtonPressedColor);
        FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    } else if (hot == part || pressed == part) {
        // A flat button shows its face only while the pointer is over it.
        SetDCBrushColor(dc, kButtonEdgeColor);
        FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        RECT face = rect;
        InflateRect(&face, -1, -1);
        SetDCBrushColor(dc, kButtonHotColor);
        FillRect(dc, &face, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    // The arrow: a triangle of half the button's size, centred, pointing away from the track.
    const int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    // For example, a 16-pixel button gives half 4 and depth 2. The vertical back arrow then has
    // its tip at cy-3 and its base at cy+2, and the forward arrow the reverse, so both span the
    // same rows.
    const int half = std::max(2, side / 4);
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    const int depth = half / 2;
    POINT points[3];
    const bool back = part == Part::BackButton;
    if (orientation_ == ScrollOrientation::Vertical) {
        const int tip = back ? cy - depth - 1 : cy + depth;
        const int base = back ? cy + depth : cy - depth - 1;
        points[0] = POINT{cx, tip};
        points[1] = POINT{cx - half, base};
        points[2] = POINT{cx + half, base};
    } else {
        const int tip = back ? cx - depth - 1 : cx + depth;
        const int base = back ? cx + depth : cx - depth - 1;
        points[0] = POINT{tip, cy};
        points[1] = POINT{base, cy - half};
        points[2] = POINT{base, cy + half};
    }
    SetDCBrushColor(dc, kArrowColor);
    SetDCPenColor(dc, kArrowColor);
    // The stock DC brush and pen take the colours set just before them, so no GDI objects are
    // created for the arrow.
    const SelectGuard brush(dc, GetStockObject(DC_BRUSH));
    const SelectGuard pen(dc, GetStockObject(DC_PEN));
    Polygon(dc, points, 3);
}

void FlowScrollBar::Paint() {
    const kit::BufferedPaint paint(Handle());
    const HDC dc = paint.Dc();
    if (dc == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(Handle(), &client);
    SetDCBrushColor(dc, kTrackColor);
    // The track colour is filled under the buttons too, which is what an unlit flat button shows.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const RECT track = TrackRect();
    const RECT wholeThumb = ThumbRect();
    RECT thumb{};
    // If the thumb lies entirely outside the track, IntersectRect fails and no thumb is drawn.
    if (IntersectRect(&thumb, &track, &wholeThumb)) {
        SetDCBrushColor(dc, kThumbColor);
        FillRect(dc, &thumb, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    PaintButton(dc, Part::BackButton);
    PaintButton(dc, Part::ForwardButton);
}

bool FlowScrollBar::OnPress(Part part, POINT client, POINT screen) {
    switch (part) {
        case Part::BackButton:
        case Part::ForwardButton:
            // Repaints at once so the button shows its pressed look.
            InvalidateRect(Handle(), nullptr, FALSE);
            return true;
        case Part::Thumb:
            // The screen position is recorded as the drag origin, so movement keeps counting when
            // the pointer leaves the bar.
            OldCurPos = screen;
            return true;
        case Part::Track: {
            const RECT thumb = ThumbRect();
            // The side is judged against the thumb's start along the bar. The press is reported at
            // once and is not followed, so no release or drag handling comes after it.
            const bool before =
                orientation_ == ScrollOrientation::Vertical ? client.y < thumb.top : client.x < thumb.left;
            if (OnTrackPress) {
                OnTrackPress(before);
            }
            return false;
        }
        case Part::None:
            break;
    }
    return false;
}

void FlowScrollBar::OnRelease(const kit::PointerTracker::Release& release) {
    const auto pressed = static_cast<Part>(release.Pressed);
    // Only followed presses on a part matter; a track press, never followed, ends here.
    if (!release.Followed || pressed == Part::None) {
        return;
    }
    InvalidateRect(Handle(), nullptr, FALSE);
    // A click fires only if the button is released while the pointer is inside it; pressing,
    // moving off and releasing does not scroll.
    if ((pressed == Part::BackButton || pressed == Part::ForwardButton) && release.Inside && OnArrowClick) {
        OnArrowClick(pressed == Part::ForwardButton);
    }
}

void FlowScrollBar::OnDrag(const kit::PointerTracker::Drag& drag) {
    // Drags are ignored unless the thumb was pressed and only the primary button is down.
    if (Pressed() != Part::Thumb || !drag.OnlyPrimary) {
        return;
    }
    const int delta =
        orientation_ == ScrollOrientation::Vertical ? drag.Screen.y - OldCurPos.y : drag.Screen.x - OldCurPos.x;
    // Each delta counts from the last reported position, so the deltas add up to the total
    // movement. For example, moving from 100 to 104 and then to 101 reports +4 and then -3.
    OldCurPos = drag.Screen;
    // Movement purely across the bar gives 0 and is not reported.
    if (delta != 0 && OnThumbDrag) {
        OnThumbDrag(delta);
    }
}

}  // namespace norvane
