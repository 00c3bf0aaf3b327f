// Pixel density at the Win32 boundary.
#include "kit/WindowDpi.h"

#include "core/Dpi.h"
#include "kit/PaintScope.h"

namespace norvane::kit {

UINT DpiOf(HWND window) {
    const UINT dpi = window != nullptr ? GetDpiForWindow(window) : 0;
    if (dpi != 0) {
        return dpi;
    }
    const int systemDpi = GetDeviceCaps(WindowDc(nullptr).Get(), LOGPIXELSY);
    return systemDpi > 0 ? static_cast<UINT>(systemDpi) : USER_DEFAULT_SCREEN_DPI;
}

int Scale(int units, UINT dpi) {
    return PixelsFromUnits(units, static_cast<int>(dpi));
}

SIZE ScaleSize(SIZE units, UINT dpi) {
    return SIZE{Scale(units.cx, dpi), Scale(units.cy, dpi)};
}

RECT ScaleRect(const RECT& units, UINT dpi) {
    // Edges are scaled, not the width, so neighbouring rectangles stay flush at every density.
    return RECT{Scale(units.left, dpi), Scale(units.top, dpi), Scale(units.right, dpi), Scale(units.bottom, dpi)};
}

}  // namespace norvane::kit
