// The arithmetic of the popup menu window.
#include "core/MenuGeometry.h"

#include <algorithm>

#include "core/Dpi.h"
#include "core/ImageSize.h"
#include "core/Rounding.h"

namespace norvane {
namespace {

constexpr int kItemWidthUnits = 120;
constexpr int kRowHeightUnits = 24;
constexpr int kLineHeightUnits = 11;
constexpr int kFontPoints = 9;

// The panel's border and the room left for the check mark, the arrow and the gaps around the text.
constexpr int kPanelExtraRows = 3;
constexpr int kPanelExtraPixels = 8;
constexpr int kRowInset = 4;        // the rows leave the panel's 2-pixel border free on both sides
constexpr int kPanelBottomGap = 3;  // below the last row
constexpr int kFrame = 2;           // the window's 1-pixel frame, on both sides

int UsableDpi(int dpi) {
    return dpi > 0 ? dpi : kBaseDpi;
}

}  // namespace

MenuMetrics MenuMetricsFor(int ppi, int startupDpi) {
    ppi = UsableDpi(ppi);
    return MenuMetrics{
        .MenuItemWidth = PixelsFromUnits(kItemWidthUnits, ppi),
        .MenuRowHeight = PixelsFromUnits(kRowHeightUnits, ppi),
        .MenuLineHeight = PixelsFromUnits(kLineHeightUnits, ppi),
        .MenuFontSize = RoundHalfEven(static_cast<double>(kFontPoints) * ppi / UsableDpi(startupDpi)),
    };
}

int MenuImageSize(const MenuMetrics& metrics) {
    return ImageSizeForRowHeight(metrics.MenuRowHeight);
}

MenuLayout LayOutMenu(std::span<const MenuRowMeasure> rows, const MenuMetrics& metrics, int ppi, int startupDpi) {
    MenuLayout layout;
    layout.Rows.reserve(rows.size());
    int y = kMenuFirstRowTop;
    int textWidth = 0;
    for (const MenuRowMeasure& row : rows) {
        const int height = row.IsLine ? metrics.MenuLineHeight : metrics.MenuRowHeight;
        layout.Rows.push_back(Rect{.Left = kMenuRowLeft, .Top = y, .Right = kMenuRowLeft, .Bottom = y + height});
        y += height;
        textWidth = std::max(textWidth, row.TextWidth);
    }
    // The texts were measured with a font made at the start-up density; the window follows the monitor's.
    textWidth = RoundHalfEven(static_cast<double>(textWidth) * UsableDpi(ppi) / UsableDpi(startupDpi));
    layout.PanelWidth = textWidth + kPanelExtraRows * metrics.MenuRowHeight + kPanelExtraPixels;
    for (Rect& box : layout.Rows) {
        box.Right = box.Left + layout.PanelWidth - kRowInset;
    }
    layout.WindowWidth = layout.PanelWidth + kFrame;
    layout.PanelHeight = y + kPanelBottomGap;
    layout.WindowHeight = layout.PanelHeight + kFrame;
    return layout;
}

Point PlaceTopMenu(Point at, int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    return Point{
        .X = at.X + windowWidth < screenWidth ? at.X : at.X - windowWidth,
        .Y = at.Y + windowHeight < screenHeight ? at.Y : at.Y - windowHeight,
    };
}

SubMenuPlacement PlaceSubMenu(const SubMenuRequest& r) {
    SubMenuPlacement placement;
    const int top = r.RowTopLeft.Y - kSubMenuRaise;
    // Bottom-aligned, the submenu ends 3 pixels below the row, as it starts 3 pixels above it otherwise.
    placement.Top =
        top + r.SubWindowHeight < r.ScreenHeight ? top : top - r.SubWindowHeight + r.RowHeight + 2 * kSubMenuRaise;

    // Either way the two windows overlap by their frames and the panel borders.
    const int rightSide = r.ParentLeft + r.ParentClientWidth - 2;
    const int leftSide = r.ParentLeft - r.SubClientWidth + 2;
    placement.ShowSubMenuAtRight = r.ParentShowsAtRight;
    if (r.ParentShowsAtRight) {
        placement.Left = rightSide;
        if (placement.Left + r.SubClientWidth >= r.ScreenWidth) {
            placement.Left = std::max(leftSide, 0);
            placement.ShowSubMenuAtRight = false;
        }
    } else {
        placement.Left = leftSide;
        if (placement.Left < 0) {
            placement.Left = rightSide;
            if (placement.Left + r.SubClientWidth >= r.ScreenWidth) {
                placement.Left = r.ScreenWidth - r.SubClientWidth;
            }
            placement.ShowSubMenuAtRight = true;
        }
    }
    return placement;
}

MenuRowParts MenuRowPartsFor(int rowWidth, int rowHeight, int menuRowHeight, int imageSize) {
    // Divisions truncate toward zero, as the images and the line were always placed.
    const int offset = (menuRowHeight - imageSize) / 2;
    return MenuRowParts{
        .ImageLeft = offset,
        .ImageTop = offset,
        .ArrowLeft = rowWidth - menuRowHeight + offset,
        .TextLeft = menuRowHeight,
        .TextRight = rowWidth - (imageSize + 2),
        .LineLeft = menuRowHeight,
        .LineRight = rowWidth - 2,
        .LineY = rowHeight / 2,
    };
}

}  // namespace norvane
