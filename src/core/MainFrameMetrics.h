// The main window's frame in numbers: title bar sizes per pixel density, the minimum size, which resize zone of
// the frame ring lies under a point, and where a move or resize by the pointer puts the window.
#pragma once

#include <optional>

#include "core/Geometry.h"

namespace norvane {

// Sizes of the title bar and its parts in pixels at one density; every size is 96-DPI units scaled half to even.
struct TitleBarMetrics {
    int TitleHeight = 0;       // PanelTitle: 25 units
    int Title1Height = 0;      // PanelTitle1, the drag strip below the buttons: 5 units
    int Title2Height = 0;      // PanelTitle2: the rest of the title bar
    int AppIconWidth = 0;      // ImageAppIcon: 20 units
    int ButtonWidth = 0;       // ImageMenu, ImageMin, ImageMax, ImageClose: 32 units each
    int SplitterWidth = 0;     // ImageSplitter2: 20 units
    int ButtonStripWidth = 0;  // PanelButton: the five images side by side
    int ItemHeight = 0;        // a folder or text label: 24 units
    int FrameWidth = 0;        // the resize ring of PanelBorderTitle: 6 units
};

TitleBarMetrics TitleBarMetricsFor(int dpi);

// Font size in points of the labels and the title: 9 at the start-up density, following the density since.
int LabelFontSize(int currentDpi, int startupDpi);

// The window is never smaller than 240 x 180 units at the density of its monitor.
Size ApplyMinimumSize(Size size, int dpi);

enum class ResizeCursor { DiagonalNwSe, DiagonalNeSw, Vertical, Horizontal };

struct ResizeZone {
    // The hit-test code the system's sizing loop is started with (HTLEFT ... HTBOTTOMRIGHT).
    int HitCode = 0;
    ResizeCursor Cursor = ResizeCursor::Vertical;
    bool operator==(const ResizeZone&) const = default;
};

// Depth of each zone in pixels, at every density.
inline constexpr int kResizeZoneDepth = 5;

// The first of the eight zones of a width x height frame that holds the point (pixels relative to the frame):
// corners first, then the edges. Nothing for a point in none of them.
std::optional<ResizeZone> ResizeZoneAt(int x, int y, int width, int height);

// The hit-test code of a move by the title bar (HTCAPTION).
inline constexpr int kMoveHitCode = 2;

// Where a drag that started on `start` puts the window after the pointer moved by (dx, dy): the whole rectangle for
// kMoveHitCode, otherwise the edges the resize zone's code names. A resized edge stops where the window would
// become smaller than `minimum`; the opposite edge never moves.
// `start` is the window's rectangle in screen pixels.
Rect DragFrame(const Rect& start, int hitCode, int dx, int dy, Size minimum);

// Where a drag goes on from after the window's density changed under it: DragFrame is then given `Start` and the
// pointer's movement from `Pointer`.
struct FrameDrag {
    Rect Start;
    Point Pointer;
    bool operator==(const FrameDrag&) const = default;
};

// The density changed while a drag that last put the window on `current` was under way; the system suggests
// `suggested` for the new density, `pointer` is where the pointer is now and `monitor` the monitor the window was
// moved onto. The drag goes on with the suggested size instead of the one it started with. A move keeps the pointer
// at the same fraction of the window's width and height; should that put the window's centre back off `monitor`, it
// is shifted just enough to keep it on, so the window does not cross back and flip between the two densities. A
// resize goes on from the suggested rectangle as it is.
FrameDrag RebaseFrameDrag(int hitCode, const Rect& current, const Rect& suggested, Point pointer, const Rect& monitor);

}  // namespace norvane
