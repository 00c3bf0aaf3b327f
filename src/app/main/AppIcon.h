// Norvane's program icon, drawn at run time at any size: a rounded square in the skin colour with a white "N".
#pragma once

#include <windows.h>

#include "platform/win32/UniqueHandle.h"

namespace norvane {

// Draws the icon into the largest square centred in rect.
void DrawAppIcon(HDC dc, const RECT& rect, COLORREF skin);

// An icon of size x size pixels with an alpha mask, for the tray and the window class.
UniqueIcon CreateAppIcon(int size, COLORREF skin);

}  // namespace norvane
