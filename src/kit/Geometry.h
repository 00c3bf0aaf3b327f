// The core's points, sizes and rectangles at the Win32 boundary.
#pragma once

#include <windows.h>

#include "core/Geometry.h"

namespace norvane::kit {

inline RECT ToRECT(const Rect& rect) {
    return RECT{rect.Left, rect.Top, rect.Right, rect.Bottom};
}

inline Rect FromRECT(const RECT& rect) {
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

inline POINT ToPOINT(Point point) {
    return POINT{point.X, point.Y};
}

inline Point FromPOINT(POINT point) {
    return Point{point.x, point.y};
}

}  // namespace norvane::kit
