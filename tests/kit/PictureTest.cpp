// Pictures under Wine: a PNG resource decoded by WIC with its pixels in place, a missing one refused, where a picture
// lands in its bounds at each density, and the button-style tabs' fixed width.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "KitTestSupport.h"
#include "kit/Picture.h"
#include "kit/TabControl.h"
#include "kit/WindowDpi.h"

namespace norvane::kit {
namespace {

// KitTests.rc: a 3 x 2 PNG, top row red, green, blue; bottom row (10, 20, 30), white, white.
constexpr int kPixelsResource = 3001;

// A 32-bit bitmap whose pixels are never read; ImageRect depends only on its width and height.
std::shared_ptr<const UniqueBitmap> BlankBitmap(int width, int height) {
    return std::make_shared<const UniqueBitmap>(CreateBitmap(width, height, 1, 32, nullptr));
}

TEST(PictureTest, APngResourceIsDecodedTopDownWithItsColoursInPlace) {
    // GetModuleHandleW(nullptr) names the test executable, so the PNG is decoded from its own
    // resources.
    const UniqueBitmap bitmap = DecodeImageResource(GetModuleHandleW(nullptr), kPixelsResource);
    DIBSECTION section{};
    // GetObjectW fills and reports the whole DIBSECTION only for a DIB section, so this equality
    // proves the decoded bitmap exposes its pixels in memory.
    ASSERT_EQ(GetObjectW(bitmap.Get(), sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, 3);
    EXPECT_EQ(section.dsBm.bmHeight, 2);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    ASSERT_NE(bits, nullptr);
    // Blue, green, red, unused per pixel; rows top to bottom.
    const std::uint8_t expected[6][3] = {{0, 0, 255},  {0, 255, 0},     {255, 0, 0},
                                         {30, 20, 10}, {255, 255, 255}, {255, 255, 255}};
    for (int pixel = 0; pixel < 6; ++pixel) {
        for (int channel = 0; channel < 3; ++channel) {
            // Each pixel takes 4 bytes, and a row of 3 takes 12, already a multiple of 4, so rows
            // follow with no padding; byte 12 starts pixel 3, the first of the bottom row, which
            // holds (10, 20, 30) stored as blue 30, green 20, red 10.
            EXPECT_EQ(bits[pixel * 4 + channel], expected[pixel][channel])
                << "pixel " << pixel << ", channel " << channel;
        }
    }
}

TEST(PictureTest, AMissingResourceIsAnError) {
    // The id one past the PNG's is expected to name no resource, so decoding it must throw rather
    // than return an empty bitmap.
    EXPECT_THROW(DecodeImageResource(GetModuleHandleW(nullptr), kPixelsResource + 1), std::runtime_error);
}

TEST(PictureTest, TheImageKeepsItsProportionsAndIsCentred) {
    struct Case {
        const char* Name;
        SIZE Image;
        RECT Box;
        UINT Dpi;
        RECT Expected;
    };
    // The image is first scaled by Dpi / 96, then shrunk to fit and centred, never enlarged: at
    // 144 DPI, 400 by 200 becomes 600 by 300 and is shrunk to the 100-high box as 200 by 100, with
    // left (400 - 200) / 2 = 100; in the larger box, 100 by 50 gets left 10 + (300 - 100) / 2 =
    // 110 and top 20 + (200 - 50) / 2 = 95.
    const Case cases[] = {
        {"the size of its box at 96 DPI: pixel for pixel", {1034, 778}, {0, 0, 1034, 778}, 96, {0, 0, 1034, 778}},
        {"the box scaled for 144 DPI: scaled to fill it", {1034, 778}, {0, 0, 1551, 1167}, 144, {0, 0, 1551, 1167}},
        {"a larger box: not enlarged, centred", {100, 50}, {10, 20, 310, 220}, 96, {110, 95, 210, 145}},
        {"a narrower box: shrunk to its width", {400, 200}, {0, 0, 200, 300}, 96, {0, 100, 200, 200}},
        {"a lower box: shrunk to its height", {400, 200}, {0, 0, 400, 100}, 144, {100, 0, 300, 100}},
    };
    for (const Case& c : cases) {
        const Picture picture(BlankBitmap(c.Image.cx, c.Image.cy));
        const RECT got = picture.ImageRect(c.Box, c.Dpi);
        EXPECT_EQ(got.left, c.Expected.left) << c.Name;
        EXPECT_EQ(got.top, c.Expected.top) << c.Name;
        EXPECT_EQ(got.right, c.Expected.right) << c.Name;
        EXPECT_EQ(got.bottom, c.Expected.bottom) << c.Name;
    }
}

TEST(PictureTest, ButtonStyleTabsHaveTheirFixedWidthAtTheWindowsDensity) {
    testing::HostWindow host;
    TabControl& tabs = host.Add<TabControl>(RECT{4, 4, 480, 34},
                                            TabStyle{.Buttons = true, .ItemWidthUnits = 180, .ItemHeightUnits = 26});
    tabs.AddTab(L"First");
    // The long caption shows that the width stays fixed however long the text is.
    tabs.AddTab(L"Second, with a caption longer than the others");
    EXPECT_NE(GetWindowLongPtrW(tabs.Handle(), GWL_STYLE) & TCS_BUTTONS, 0);
    const UINT dpi = DpiOf(host.Handle());
    for (int index = 0; index < 2; ++index) {
        const RECT item = tabs.ItemRect(index);
        // Both tabs are expected to be exactly 180 by 26 units scaled to the host's DPI, and not
        // sized to fit their captions.
        EXPECT_EQ(item.right - item.left, Scale(180, dpi)) << "tab " << index;
        EXPECT_EQ(item.bottom - item.top, Scale(26, dpi)) << "tab " << index;
    }
    // Renaming a tab must be readable back through Caption.
    tabs.SetCaption(1, L"Zweite");
    EXPECT_EQ(tabs.Caption(1), L"Zweite");
}

}  // namespace
}  // namespace norvane::kit
