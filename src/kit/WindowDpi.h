// Pixel density at the Win32 boundary: a window's DPI and 96-DPI units scaled to it.
#pragma once

#include <windows.h>

namespace norvane::kit {

// The DPI of the window, or of the system when the window does not say (null, or an older system).
UINT DpiOf(HWND window);
int Scale(int units, UINT dpi);
SIZE ScaleSize(SIZE units, UINT dpi);
RECT ScaleRect(const RECT& units, UINT dpi);

}  // namespace norvane::kit
