// The folder icons, one tint per skin, and the text icon of the labels, drawn at run time with GDI at the square
// image sizes the labels use.
#pragma once

#include <windows.h>

namespace norvane {

// The sizes the labels pick by row height; any positive size works, these are the ones drawn in practice.
constexpr int kSkinIconSizes[] = {20, 25, 30, 35, 40};

// Draws the folder icon of the skin at that position of the skin table (1..21; any other value draws skin 1's) as
// a size × size square with its top left corner at (x, y). The corners around the folder stay as they were.
void DrawFolderIcon(HDC dc, int x, int y, int size, int skinPosition);

// Draws the text icon, a page with lines, in the same way.
void DrawTextIcon(HDC dc, int x, int y, int size);

}  // namespace norvane
