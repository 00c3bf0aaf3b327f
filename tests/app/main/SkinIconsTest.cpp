// The folder and text icons drawn into bitmaps under Wine: the corners stay transparent, each skin tints its
// folder, positions out of range fall back to skin 1, and a sheet of every icon is saved for looking at.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "DialogTestSupport.h"
#include "Screenshot.h"
#include "core/Skin.h"
#include "kit/Panel.h"
#include "app/main/GlyphImage.h"
#include "app/main/SkinIcons.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

constexpr COLORREF kBackground = RGB(1, 2, 3);

// What a drawing call leaves on a size x size bitmap filled with kBackground, as 0x00BBGGRR values row by row.
std::vector<COLORREF> Render(int size, const std::function<void(HDC)>& draw) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    const UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const SelectGuard select(dc.Get(), bitmap.Get());
    const UniqueBrush background(CreateSolidBrush(kBackground));
    const RECT all{0, 0, size, size};
    FillRect(dc.Get(), &all, background.Get());
    draw(dc.Get());
    GdiFlush();
    std::vector<COLORREF> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const auto* quads = static_cast<const RGBQUAD*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue);
    }
    return pixels;
}

std::vector<COLORREF> Folder(int size, int position) {
    return Render(size, [&](HDC dc) { DrawFolderIcon(dc, 0, 0, size, position); });
}

std::size_t Count(const std::vector<COLORREF>& pixels, COLORREF color) {
    return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), color));
}

TEST(SkinIconsTest, EachSkinTintsItsFolderAndTheCornersStayTransparent) {
    for (const int size : kSkinIconSizes) {
        std::set<std::vector<COLORREF>> distinct;
        for (int position = 1; position <= kSkinCount; ++position) {
            const std::vector<COLORREF> icon = Folder(size, position);
            const auto at = [&](int x, int y) { return icon[static_cast<std::size_t>(y * size + x)]; };
            EXPECT_EQ(at(0, 0), kBackground) << size << " " << position;
            EXPECT_EQ(at(size - 1, 0), kBackground) << size << " " << position;
            EXPECT_EQ(at(0, size - 1), kBackground) << size << " " << position;
            EXPECT_EQ(at(size - 1, size - 1), kBackground) << size << " " << position;
            // The key colour of the skin covers a good part of the folder's front, and no key pixel is left.
            const Skin& skin = SkinTable()[static_cast<std::size_t>(position - 1)];
            EXPECT_GT(Count(icon, skin.Key), static_cast<std::size_t>(size * size / 10)) << size << " " << position;
            EXPECT_EQ(Count(icon, RGB(255, 0, 255)), 0u) << size << " " << position;
            EXPECT_GT(Count(icon, kBackground), 0u);
            distinct.insert(icon);
        }
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kSkinCount)) << size;
    }
}

TEST(SkinIconsTest, PositionsOutOfRangeDrawSkinOne) {
    const std::vector<COLORREF> one = Folder(25, 1);
    for (const int position : {0, -3, 22, 1000}) {
        EXPECT_EQ(Folder(25, position), one) << position;
    }
}

TEST(SkinIconsTest, TheTextIconIsAPageAndAnOffsetDrawsInPlace) {
    for (const int size : kSkinIconSizes) {
        const std::vector<COLORREF> page = Render(size, [&](HDC dc) { DrawTextIcon(dc, 0, 0, size); });
        EXPECT_EQ(page.front(), kBackground) << size;
        EXPECT_EQ(page.back(), kBackground) << size;
        EXPECT_GT(Count(page, RGB(255, 255, 255)), static_cast<std::size_t>(size * size / 8)) << size;
        EXPECT_EQ(Count(page, RGB(255, 0, 255)), 0u) << size;
    }
    // Drawn at an offset, the icon lands there and nothing spills left of or above it.
    const std::vector<COLORREF> placed = Render(60, [](HDC dc) { DrawTextIcon(dc, 30, 20, 20); });
    const std::vector<COLORREF> alone = Render(20, [](HDC dc) { DrawTextIcon(dc, 0, 0, 20); });
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= 30 && x < 50 && y >= 20 && y < 40;
            const COLORREF expected = inside ? alone[static_cast<std::size_t>((y - 20) * 20 + (x - 30))] : kBackground;
            ASSERT_EQ(placed[static_cast<std::size_t>(y * 60 + x)], expected) << x << "," << y;
        }
    }
}

TEST(SkinIconsTest, SizesNoLabelUsesDrawNothing) {
    const std::vector<COLORREF> untouched(64u * 64u, kBackground);
    for (const int size : {0, -20, 100000}) {
        EXPECT_EQ(Render(64, [&](HDC dc) { DrawFolderIcon(dc, 0, 0, size, 1); }), untouched) << size;
        EXPECT_EQ(Render(64, [&](HDC dc) { DrawTextIcon(dc, 0, 0, size); }), untouched) << size;
    }
}

// Every icon at every size on the fills a label can have, to look at: unselected, hovered and selected folder
// labels of each skin, and the text area.
TEST(SkinIconsTest, SheetOfEveryIcon) {
    kit::testing::HostWindow host(0, WS_POPUP | WS_VISIBLE);
    SetWindowPos(host.Handle(), HWND_TOP, 0, 0, 1500, 700, SWP_SHOWWINDOW);
    kit::Panel& panel = host.Add<kit::Panel>(RECT{0, 0, 1500, 700}, kit::PanelStyle{.Background = kTextAreaColor});
    panel
        .AddControl<GlyphImage>([](HDC dc, const RECT&, UINT) {
            int y = 4;
            for (const int size : kSkinIconSizes) {
                for (int fill = 0; fill < 3; ++fill, y += size + 4) {
                    for (int position = 1; position <= kSkinCount; ++position) {
                        const Skin& skin = SkinTable()[static_cast<std::size_t>(position - 1)];
                        const COLORREF colors[] = {skin.FolderColumn, skin.Hover, skin.SelectedFolder};
                        const int x = 4 + (position - 1) * (size + 20);
                        const UniqueBrush brush(CreateSolidBrush(colors[fill]));
                        const RECT cell{x - 2, y - 2, x + size + 2, y + size + 2};
                        FillRect(dc, &cell, brush.Get());
                        DrawFolderIcon(dc, x, y, size, position);
                    }
                    DrawTextIcon(dc, 4 + kSkinCount * (size + 20), y, size);
                }
            }
        })
        .SetBounds(RECT{0, 0, 1500, 700});
    UpdateWindow(panel.Handle());
    kit::testing::PumpMessages();
    EXPECT_TRUE(e2e::SaveScreenshot((testing::ScreenshotFolder() / "skin_icons.png").wstring()));
}

}  // namespace
}  // namespace norvane
