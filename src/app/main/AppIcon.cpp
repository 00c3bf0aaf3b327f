// The program icon drawn with GDI.
#include "app/main/AppIcon.h"

#include <algorithm>

#include "kit/PaintScope.h"

namespace norvane {

void DrawAppIcon(HDC dc, const RECT& rect, COLORREF skin) {
    const int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    if (side <= 0) {
        return;
    }
    const int left = rect.left + (rect.right - rect.left - side) / 2;
    const int top = rect.top + (rect.bottom - rect.top - side) / 2;
    const int radius = std::max(2, side / 4);
    // A white outline keeps the square visible on the title bar, which has the same colour.
    const UniqueBrush fill(CreateSolidBrush(skin));
    const UniquePen outline(CreatePen(PS_SOLID, std::max(1, side / 16), RGB(255, 255, 255)));
    {
        const SelectGuard brush(dc, fill.Get());
        const SelectGuard pen(dc, outline.Get());
        RoundRect(dc, left, top, left + side, top + side, radius, radius);
    }
    // The letter: two stems and a diagonal, as filled polygons so every size stays crisp and symmetric.
    const int stroke = std::max(1, side / 7);
    const int x0 = left + side * 27 / 100;
    const int x1 = left + side * 73 / 100;
    const int y0 = top + side * 24 / 100;
    const int y1 = top + side * 76 / 100;
    const UniqueBrush white(CreateSolidBrush(RGB(255, 255, 255)));
    const RECT stems[] = {{x0, y0, x0 + stroke, y1}, {x1 - stroke, y0, x1, y1}};
    for (const RECT& stem : stems) {
        FillRect(dc, &stem, white.Get());
    }
    const POINT diagonal[] = {{x0, y0}, {x0 + stroke, y0}, {x1, y1}, {x1 - stroke, y1}};
    const UniquePen none(CreatePen(PS_NULL, 0, 0));
    const SelectGuard brush(dc, white.Get());
    const SelectGuard pen(dc, none.Get());
    Polygon(dc, diagonal, 4);
}

UniqueIcon CreateAppIcon(int size, COLORREF skin) {
    // Drawn on magenta, which the icon never uses, and masked out by colour: GDI draws no alpha.
    constexpr COLORREF kKey = RGB(255, 0, 255);
    const kit::WindowDc screen(nullptr);
    const UniqueBitmap colour(CreateCompatibleBitmap(screen.Get(), size, size));
    const UniqueBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
    const UniqueMemoryDc colourDc(CreateCompatibleDC(screen.Get()));
    const UniqueMemoryDc maskDc(CreateCompatibleDC(screen.Get()));
    {
        const SelectGuard selectColour(colourDc.Get(), colour.Get());
        const SelectGuard selectMask(maskDc.Get(), mask.Get());
        const RECT all{0, 0, size, size};
        const UniqueBrush key(CreateSolidBrush(kKey));
        FillRect(colourDc.Get(), &all, key.Get());
        DrawAppIcon(colourDc.Get(), all, skin);
        // The mask is 1 where the key colour shows; the colour image is black there so XOR leaves the background.
        SetBkColor(colourDc.Get(), kKey);
        BitBlt(maskDc.Get(), 0, 0, size, size, colourDc.Get(), 0, 0, SRCCOPY);
        SetBkColor(colourDc.Get(), RGB(0, 0, 0));
        SetTextColor(colourDc.Get(), RGB(255, 255, 255));
        BitBlt(colourDc.Get(), 0, 0, size, size, maskDc.Get(), 0, 0, SRCAND);
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.Get();
    info.hbmColor = colour.Get();
    return UniqueIcon(CreateIconIndirect(&info));
}

}  // namespace norvane
