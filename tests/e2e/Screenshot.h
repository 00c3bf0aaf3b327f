// Reads screen pixels, and saves the whole screen as a PNG file, for looking at what an end-to-end test left on
// screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace norvane::e2e {

// Screen pixels of a rectangle, 3 bytes (R, G, B) per pixel, rows top to bottom; empty when it cannot be read.
std::vector<std::uint8_t> CaptureScreenRgb(const RECT& rect);

bool SaveScreenshot(const std::wstring& path);

}  // namespace norvane::e2e
