// The main window's frame in numbers.
#include "core/MainFrameMetrics.h"

#include <algorithm>
#include <array>

#include "core/Dpi.h"
#include "core/Rounding.h"

namespace norvane {
namespace {

// Hit-test codes as the system numbers them; the core knows no windows.h.
constexpr int kHtLeft = 10;
constexpr int kHtRight = 11;
constexpr int kHtTop = 12;
constexpr int kHtTopLeft = 13;
constexpr int kHtTopRight = 14;
constexpr int kHtBottom = 15;
constexpr int kHtBottomLeft = 16;
constexpr int kHtBottomRight = 17;

// Minimum window size in 96-DPI units; ApplyMinimumSize converts each one to the monitor's density
// before comparing.
constexpr int kMinimumWidthUnits = 240;
constexpr int kMinimumHeightUnits = 180;
// Label size in points at the start-up density; LabelFontSize scales it by the ratio of the
// current density to that one.
constexpr int kLabelFontPoints = 9;

}  // namespace

// Each size is converted from units on its own, except Title2Height and ButtonStripWidth, which
// are built from sizes already rounded so the parts always add up to the whole.
TitleBarMetrics TitleBarMetricsFor(int dpi) {
    TitleBarMetrics metrics;
    metrics.TitleHeight = PixelsFromUnits(25, dpi);
    metrics.Title1Height = PixelsFromUnits(5, dpi);
    // Subtracting keeps TitleHeight exactly the sum of the two strips; converting 20 units
    // separately could round one pixel off.
    metrics.Title2Height = metrics.TitleHeight - metrics.Title1Height;
    metrics.AppIconWidth = PixelsFromUnits(20, dpi);
    metrics.ButtonWidth = PixelsFromUnits(32, dpi);
    metrics.SplitterWidth = PixelsFromUnits(20, dpi);
    // Four buttons plus the splitter, so the strip is as wide as its images laid side by side,
    // pixel for pixel.
    metrics.ButtonStripWidth = 4 * metrics.ButtonWidth + metrics.SplitterWidth;
    metrics.ItemHeight = PixelsFromUnits(24, dpi);
    metrics.FrameWidth = PixelsFromUnits(6, dpi);
    return metrics;
}

int LabelFontSize(int currentDpi, int startupDpi) {
    // A zero or negative density would divide by zero or flip the sign, so the unscaled size is
    // returned.
    if (currentDpi <= 0 || startupDpi <= 0) {
        return kLabelFontPoints;
    }
    // Example: at start-up 96 and now 144, 9 * 144 / 96 = 13.5, which rounds half to even to 14;
    // at 120 it is 11.25, giving 11.
    return RoundHalfEven(static_cast<double>(kLabelFontPoints) * currentDpi / startupDpi);
}

// Width and height are raised independently; a dimension already at or above its minimum passes
// unchanged.
Size ApplyMinimumSize(Size size, int dpi) {
    const int minWidth = PixelsFromUnits(kMinimumWidthUnits, dpi);
    const int minHeight = PixelsFromUnits(kMinimumHeightUnits, dpi);
    if (size.Width < minWidth) {
        size.Width = minWidth;
    }
    if (size.Height < minHeight) {
        size.Height = minHeight;
    }
    return size;
}

std::optional<ResizeZone> ResizeZoneAt(int x, int y, int width, int height) {
    struct Zone {
        int Left, Top, Right, Bottom;
        ResizeZone Result;
    };
    // The depth is fixed in pixels and does not scale with the density.
    const int d = kResizeZoneDepth;
    const int w = width;
    const int h = height;
    // Corners before edges: where zones overlap on a tiny frame, the corner wins.
    const std::array<Zone, 8> zones{{
        {0, 0, d, d, {kHtTopLeft, ResizeCursor::DiagonalNwSe}},
        {w - d, h - d, w, h, {kHtBottomRight, ResizeCursor::DiagonalNwSe}},
        {w - d, 0, w, d, {kHtTopRight, ResizeCursor::DiagonalNeSw}},
        {0, h - d, d, h, {kHtBottomLeft, ResizeCursor::DiagonalNeSw}},
        {d, 0, w - d, d, {kHtTop, ResizeCursor::Vertical}},
        {0, d, d, h - d, {kHtLeft, ResizeCursor::Horizontal}},
        {w - d, d, w, h - d, {kHtRight, ResizeCursor::Horizontal}},
        {d, h - d, w - d, h, {kHtBottom, ResizeCursor::Vertical}},
    }};
    // Zones are half-open: Left and Top inclusive, Right and Bottom exclusive. Example on a 100 x
    // 100 frame: (2, 2) hits the top-left corner, (50, 2) the top edge, (50, 50) nothing. On a
    // frame narrower than twice the depth the edge ranges from d to w - d are empty, so only
    // corners can match.
    for (const Zone& zone : zones) {
        if (x >= zone.Left && x < zone.Right && y >= zone.Top && y < zone.Bottom) {
            return zone.Result;
        }
    }
    return std::nullopt;
}

// A hit code that is neither the move code nor one of the eight resize codes sets no edge flag and
// returns `start` unchanged.
Rect DragFrame(const Rect& start, int hitCode, int dx, int dy, Size minimum) {
    Rect rect = start;
    if (hitCode == kMoveHitCode) {
        rect.Left += dx;
        rect.Right += dx;
        rect.Top += dy;
        rect.Bottom += dy;
        return rect;
    }
    const bool left = hitCode == kHtLeft || hitCode == kHtTopLeft || hitCode == kHtBottomLeft;
    const bool right = hitCode == kHtRight || hitCode == kHtTopRight || hitCode == kHtBottomRight;
    const bool top = hitCode == kHtTop || hitCode == kHtTopLeft || hitCode == kHtTopRight;
    const bool bottom = hitCode == kHtBottom || hitCode == kHtBottomLeft || hitCode == kHtBottomRight;
    if (left) {
        // Example: Left 100, Right 500, minimum width 240, dx +300 gives min(400, 260) = 260, so
        // the window stops 240 wide.
        rect.Left = std::min(start.Left + dx, start.Right - minimum.Width);
    }
    if (right) {
        // Mirror of the left edge: the right edge cannot come closer to start.Left than the
        // minimum width.
        rect.Right = std::max(start.Right + dx, start.Left + minimum.Width);
    }
    if (top) {
        rect.Top = std::min(start.Top + dy, start.Bottom - minimum.Height);
    }
    if (bottom) {
        rect.Bottom = std::max(start.Bottom + dy, start.Top + minimum.Height);
    }
    return rect;
}

FrameDrag RebaseFrameDrag(int hitCode, const Rect& current, const Rect& suggested, Point pointer, const Rect& monitor) {
    if (hitCode != kMoveHitCode) {
        // A resize continues from the suggested rectangle, with the pointer as it is now as the
        // new origin of the deltas.
        return FrameDrag{suggested, pointer};
    }
    // Places one axis: the pointer's fraction along the current window is applied to the new
    // length, then the start is shifted so the new centre lies within [monitorStart, monitorEnd -
    // 1].
    const auto place = [](int pointerAt, int currentStart, int currentLength, int length, int monitorStart,
                          int monitorEnd) {
        // A zero-length current window would divide by zero; a fraction of 0 puts the window's
        // start at the pointer.
        const double fraction = currentLength > 0
                                    ? static_cast<double>(pointerAt - currentStart) / static_cast<double>(currentLength)
                                    : 0.0;
        // Example: pointer 600, current start 400 and length 800 give 0.25; with a new length of
        // 1000 the start is 600 - 250 = 350.
        int start = pointerAt - RoundHalfEven(fraction * static_cast<double>(length));
        const int centre = start + length / 2;
        // An empty or inverted monitor range skips the shift, since std::clamp needs the low bound
        // not above the high one.
        if (monitorEnd > monitorStart) {
            // Continuing the example: centre 350 + 500 = 850 on a monitor from 900 to 1900 is
            // clamped to 900, so the start moves by 50 to 400.
            start += std::clamp(centre, monitorStart, monitorEnd - 1) - centre;
        }
        return start;
    };
    const int width = suggested.Width();
    const int height = suggested.Height();
    const int left = place(pointer.X, current.Left, current.Width(), width, monitor.Left, monitor.Right);
    const int top = place(pointer.Y, current.Top, current.Height(), height, monitor.Top, monitor.Bottom);
    // The size is the suggested one, not the current one, and the returned pointer is the present
    // position, so later deltas count from here.
    return FrameDrag{Rect::FromBox(left, top, width, height), pointer};
}

}  // namespace norvane
