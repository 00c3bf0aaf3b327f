// Reads screen pixels, and saves the whole screen as a PNG file, for looking at what an end-to-end test left on screen.
#include "Screenshot.h"

#include <windows.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/win32/UniqueHandle.h"

namespace norvane::e2e {
namespace {

// Writes the value most significant byte first, as PNG expects; 0x01020304 becomes the bytes 01 02
// 03 04.
void PutUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Appends one chunk: a length that counts only the data, then the type and data, then a CRC that
// covers the type and data but not the length.
void PutChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    PutUint32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt));
    PutUint32(png, static_cast<std::uint32_t>(crc));
}

// The screen holds no pointer; the standard arrow is drawn where the pointer rests.
void DrawPointer(HDC dc, const RECT& rect) {
    // Places the arrow's hotspot on the pointer, measured from the rectangle's corner; a pointer
    // at (500,300) with the rectangle at (100,50) and a hotspot of (0,0) draws at (400,250).
    POINT pointer{};
    GetCursorPos(&pointer);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ICONINFO icon{};
    if (GetIconInfo(arrow, &icon)) {
        DrawIconEx(dc, pointer.x - rect.left - static_cast<int>(icon.xHotspot),
                   pointer.y - rect.top - static_cast<int>(icon.yHotspot), arrow, 0, 0, 0, nullptr,
                   DI_NORMAL | DI_DEFAULTSIZE);
        // GetIconInfo gives the caller ownership of the mask and color bitmaps, so both are
        // wrapped here.
        const UniqueBitmap mask(icon.hbmMask);
        const UniqueBitmap color(icon.hbmColor);
    }
}

}  // namespace

std::vector<std::uint8_t> CaptureScreenRgb(const RECT& rect, bool withPointer) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    std::vector<std::uint8_t> rgb;
    // An empty or inverted rectangle yields an empty vector without touching GDI.
    if (width <= 0 || height <= 0) {
        return rgb;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row, so pixel i is read in reading order below.
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The screen DC is released at the end on every path once it has been taken.
    const HDC screen = GetDC(nullptr);
    const UniqueMemoryDc memory(CreateCompatibleDC(screen));
    const UniqueBitmap bitmap(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap) {
        // BitBlt draws into whatever bitmap the memory DC holds, so the section must be selected
        // first.
        const SelectGuard select(memory.Get(), bitmap.Get());
        if (BitBlt(memory.Get(), 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY)) {
            if (withPointer) {
                DrawPointer(memory.Get(), rect);
            }
            // Pending GDI drawing must reach the section before its bits are read directly.
            GdiFlush();
            const auto* pixels = static_cast<const std::uint8_t*>(bits);
            const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
            rgb.reserve(count * 3);
            // A 32-bit DIB stores each pixel as B, G, R, unused, so the bytes are reordered; a 2x1
            // capture gives 6 bytes.
            for (std::size_t i = 0; i < count; ++i) {
                rgb.push_back(pixels[4 * i + 2]);
                rgb.push_back(pixels[4 * i + 1]);
                rgb.push_back(pixels[4 * i]);
            }
        }
    }
    ReleaseDC(nullptr, screen);
    return rgb;
}

bool SaveScreenshot(const std::wstring& path) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // If the capture fails, the empty vector makes SavePng return false.
    return SavePng(path, CaptureScreenRgb(RECT{0, 0, width, height}), width, height);
}

bool SavePng(const std::wstring& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
    // A 4x3 image needs exactly 36 bytes.
    if (rgb.empty() || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return false;
    }
    std::vector<std::uint8_t> raw;
    // Each row gets a leading filter byte, so 4x3 gives 3*(1+12)=39 bytes.
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(y) * 3 * width;
        raw.insert(raw.end(), row, row + 3 * width);
    }

    // The buffer starts at zlib's worst case and is trimmed to the real size once compression
    // succeeds.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        return false;
    }
    compressed.resize(compressedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutUint32(header, static_cast<std::uint32_t>(width));
    PutUint32(header, static_cast<std::uint32_t>(height));
    // Colour type 2 is truecolour RGB.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", compressed);
    PutChunk(png, "IEND", {});
    std::ofstream file(std::filesystem::path(path), std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // False if the file could not be opened or written.
    return static_cast<bool>(file);
}

}  // namespace norvane::e2e
