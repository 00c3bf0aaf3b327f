// The arithmetic of the popup menu window: its scaled metrics, the stacking of its rows and its size, where the
// top menu and a submenu go on the screen, and where a row's images, texts and separator line are drawn.
// Everything is in pixels; scaled values are rounded to the nearest integer, halves to even.
#pragma once

#include <span>
#include <vector>

#include "core/Geometry.h"

namespace norvane {

// Sizes shared by all menu windows, recomputed whenever one of them loads.
struct MenuMetrics {
    int MenuItemWidth = 120;
    int MenuRowHeight = 24;
    int MenuLineHeight = 11;
    // Points, for a font made at the start-up density.
    int MenuFontSize = 9;
    bool operator==(const MenuMetrics&) const = default;
};

// At `ppi` pixels per inch of the monitor the menu lies on; the font follows the ratio to the start-up density.
// A density of zero or less counts as 96 (as the start-up density: the font keeps 9 points).
MenuMetrics MenuMetricsFor(int ppi, int startupDpi);

// The square check-mark and arrow images that go with the row height: 20, 25, 30, 35 or 40 pixels.
int MenuImageSize(const MenuMetrics& metrics);

// Where the first row sits inside the panel.
inline constexpr int kMenuRowLeft = 2;
inline constexpr int kMenuFirstRowTop = 2;

// One visible row as the layout needs it: a separator or an entry, and the width of its caption plus the width of
// its shortcut text, measured with the row's font.
struct MenuRowMeasure {
    bool IsLine = false;
    int TextWidth = 0;
};

// The rows inside the panel, the panel (at 0, 0 of the window's client area) and the window with its 1-pixel frame
// around the panel.
struct MenuLayout {
    std::vector<Rect> Rows;
    int PanelWidth = 0;
    int PanelHeight = 0;
    int WindowWidth = 0;
    int WindowHeight = 0;
};

MenuLayout LayOutMenu(std::span<const MenuRowMeasure> rows, const MenuMetrics& metrics, int ppi, int startupDpi);

// The top menu's top-left corner for the point it is opened at: right of and below the point when the window fits
// inside the primary screen that way, otherwise left of and/or above it.
Point PlaceTopMenu(Point at, int windowWidth, int windowHeight, int screenWidth, int screenHeight);

// A submenu starts this many pixels above its parent row.
inline constexpr int kSubMenuRaise = 3;

struct SubMenuRequest {
    Point RowTopLeft;  // the parent row's top-left corner on the screen
    int RowHeight = 0;
    int ParentLeft = 0;
    int ParentClientWidth = 0;
    bool ParentShowsAtRight = true;  // the parent window's ShowSubMenuAtRight
    int SubWindowHeight = 0;
    int SubClientWidth = 0;
    int ScreenWidth = 0;  // of the primary screen
    int ScreenHeight = 0;
};

struct SubMenuPlacement {
    int Left = 0;
    int Top = 0;
    // The side on which the submenu opens its own submenus.
    bool ShowSubMenuAtRight = true;
    bool operator==(const SubMenuPlacement&) const = default;
};

// Below the row's top when it fits above the screen's bottom, else bottom-aligned to the row; on the side the parent
// opens to when there is room, else on the other side.
SubMenuPlacement PlaceSubMenu(const SubMenuRequest& request);

// Where a row's parts are drawn, relative to the row's top-left corner.
struct MenuRowParts {
    int ImageLeft = 0;  // the check mark
    int ImageTop = 0;
    int ArrowLeft = 0;  // the submenu arrow; same top
    int TextLeft = 0;   // caption and shortcut share the text area
    int TextRight = 0;
    int LineLeft = 0;  // the separator line, from LineLeft up to (not including) LineRight
    int LineRight = 0;
    int LineY = 0;
    bool operator==(const MenuRowParts&) const = default;
};

MenuRowParts MenuRowPartsFor(int rowWidth, int rowHeight, int menuRowHeight, int imageSize);

}  // namespace norvane
