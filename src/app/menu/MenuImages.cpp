// The menu rows' check mark and submenu arrow, drawn as GDI figures scaled to the image size.
#include "app/menu/MenuImages.h"

#include <algorithm>
#include <array>

#include "core/ImageSize.h"
#include "core/Rounding.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

// Both figures are always drawn in this one color.
constexpr COLORREF kFigureColor = RGB(0, 0, 0);

// A point given in fractions of the image size.
POINT At(int x, int y, int size, double fx, double fy) {
    // Each fraction is scaled and then rounded half to even: at x 10 with size 20, fx 0.25 gives
    // 15, and fy 0.52 gives y + 10.
    return POINT{x + RoundHalfEven(fx * size), y + RoundHalfEven(fy * size)};
}

void DrawCheckMark(HDC dc, int x, int y, int size) {
    // The stroke grows with the image: 2 pixels at 20, 4 at 40.
    const int stroke = std::max(2, RoundHalfEven(size / 10.0));
    const UniquePen pen(CreatePen(PS_SOLID, stroke, kFigureColor));
    // Because the guard is declared after the pen, it is destroyed first, so the old pen is back
    // in dc before this one is deleted.
    const SelectGuard selectPen(dc, pen.Get());
    const std::array<POINT, 3> points = {At(x, y, size, 0.25, 0.52), At(x, y, size, 0.42, 0.69),
                                         At(x, y, size, 0.75, 0.33)};
    Polyline(dc, points.data(), static_cast<int>(points.size()));
}

void DrawArrow(HDC dc, int x, int y, int size) {
    const UniquePen pen(CreatePen(PS_SOLID, 1, kFigureColor));
    const UniqueBrush brush(CreateSolidBrush(kFigureColor));
    const SelectGuard selectPen(dc, pen.Get());
    const SelectGuard selectBrush(dc, brush.Get());
    const std::array<POINT, 3> points = {At(x, y, size, 0.40, 0.30), At(x, y, size, 0.60, 0.50),
                                         At(x, y, size, 0.40, 0.70)};
    // Polygon fills with the selected brush and outlines with the 1-pixel pen, both black, which
    // gives a triangle pointing right.
    Polygon(dc, points.data(), static_cast<int>(points.size()));
}

}  // namespace

const MenuImageList& MenuImageList::ForRowHeight(int rowHeight) {
    static const std::array<MenuImageList, 5> lists = {MenuImageList(20), MenuImageList(25), MenuImageList(30),
                                                       MenuImageList(35), MenuImageList(40)};
    const int size = ImageSizeForRowHeight(rowHeight);
    // ImageSizeForRowHeight must return one of these five sizes, because the found iterator is
    // dereferenced without a check.
    return *std::find_if(lists.begin(), lists.end(), [size](const MenuImageList& list) { return list.size_ == size; });
}

void MenuImageList::Draw(HDC dc, int index, int x, int y) const {
    switch (index) {
        case kCheckMark:
            DrawCheckMark(dc, x, y, size_);
            break;
        case kSubMenuArrow:
            DrawArrow(dc, x, y, size_);
            break;
        // Any other index draws nothing.
        default:
            break;
    }
}

}  // namespace norvane
