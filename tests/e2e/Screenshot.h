// Reads screen pixels, and saves the whole screen as a PNG file, for looking at what an end-to-end test left on
// screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace norvane::e2e {

// Screen pixels of a rectangle, 3 bytes (R, G, B) per pixel, rows top to bottom; empty when it cannot be read.
// withPointer: the pointer drawn in, as the user sees the screen.
std::vector<std::uint8_t> CaptureScreenRgb(const RECT& rect, bool withPointer = false);

// Writes 3-byte RGB pixels, rows top to bottom, as a PNG file.
bool SavePng(const std::wstring& path, const std::vector<std::uint8_t>& rgb, int width, int height);

bool SaveScreenshot(const std::wstring& path);

}  // namespace norvane::e2e
