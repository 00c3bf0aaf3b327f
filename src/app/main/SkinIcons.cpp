// The folder and text icons. Each size is drawn once into a strip of cells on a key colour and then copied with
// that colour left out, so labels that paint often cost one blit each.
#include "app/main/SkinIcons.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "core/Skin.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

// No skin colour and no colour of the drawing is this magenta, so it marks exactly the uncovered pixels.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr int kTextIconCell = kSkinCount;
constexpr int kCellCount = kSkinCount + 1;
// Sizes beyond this are no label's; refusing them keeps a wrong argument from allocating a huge bitmap.
constexpr int kMaxSize = 256;

constexpr COLORREF kPageColor = RGB(255, 255, 255);
constexpr COLORREF kPageOutline = RGB(112, 112, 112);
constexpr COLORREF kPageFold = RGB(218, 218, 218);
constexpr COLORREF kPageLines = RGB(86, 118, 168);
constexpr COLORREF kPaperOutline = RGB(150, 150, 150);

// `percent` per cent of the way from `from` to `to`.
COLORREF Blend(COLORREF from, COLORREF to, int percent) {
    const auto mix = [percent](int a, int b) { return static_cast<BYTE>(a + (b - a) * percent / 100); };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

void FillPolygon(HDC dc, const POINT* points, int count, COLORREF fill, COLORREF outline, int penWidth) {
    const UniqueBrush brush(CreateSolidBrush(fill));
    const UniquePen pen(CreatePen(PS_SOLID, penWidth, outline));
    const SelectGuard selectBrush(dc, brush.Get());
    const SelectGuard selectPen(dc, pen.Get());
    Polygon(dc, points, count);
}

void FillBox(HDC dc, const RECT& box, COLORREF color) {
    const UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &box, brush.Get());
}

// A folder seen from the front: the back with its tab in the edge colour, a sheet of paper, and the front in the
// title colour with a light rim, all outlined darker than the edge so the folder stands out on every label fill.
void PaintFolder(HDC dc, int x, int y, int s, const Skin& skin) {
    const int pen = std::max(1, s / 20);
    const int left = x + std::max(1, s / 12);
    const int right = x + s - 1 - std::max(1, s / 12);
    const int tabTop = y + s * 20 / 100;
    const int bodyTop = y + s * 30 / 100;
    const int frontTop = y + s * 44 / 100;
    const int bottom = y + s * 84 / 100;
    const int tabRight = left + s * 36 / 100;
    const COLORREF outline = Blend(skin.Edge, RGB(0, 0, 0), 35);

    const POINT back[] = {{left, bottom},   {left, tabTop}, {tabRight, tabTop}, {tabRight + s * 8 / 100, bodyTop},
                          {right, bodyTop}, {right, bottom}};
    FillPolygon(dc, back, 6, skin.Edge, outline, pen);

    const int inset = std::max(2, s / 8);
    const POINT paper[] = {{left + inset, frontTop},
                           {left + inset, bodyTop + std::max(1, s / 14)},
                           {right - inset, bodyTop + std::max(1, s / 14)},
                           {right - inset, frontTop}};
    FillPolygon(dc, paper, 4, RGB(255, 255, 255), kPaperOutline, 1);

    // The front leans a little, as an open folder's does.
    const int lean = std::max(1, s / 16);
    const POINT front[] = {{left, bottom}, {left + lean, frontTop}, {right, frontTop}, {right, bottom}};
    FillPolygon(dc, front, 4, skin.Key, outline, pen);
    const RECT rim{left + lean + pen, frontTop + pen, right - pen + 1, frontTop + pen + std::max(1, s / 20)};
    FillBox(dc, rim, Blend(skin.Key, RGB(255, 255, 255), 45));
}

// A page with a folded corner and four lines of text, the last one short.
void PaintPage(HDC dc, int x, int y, int s) {
    const int pen = std::max(1, s / 20);
    const int width = s * 64 / 100;
    const int height = s * 84 / 100;
    const int left = x + (s - width) / 2;
    const int top = y + (s - height) / 2;
    const int right = left + width - 1;
    const int bottom = top + height - 1;
    const int fold = s * 24 / 100;

    const POINT page[] = {{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}};
    FillPolygon(dc, page, 5, kPageColor, kPageOutline, pen);
    const POINT corner[] = {{right - fold, top}, {right - fold, top + fold}, {right, top + fold}};
    FillPolygon(dc, corner, 3, kPageFold, kPageOutline, pen);

    const int thickness = std::max(1, s / 20);
    const int step = std::max(thickness + 1, s * 13 / 100);
    const int lineLeft = left + pen + std::max(1, s * 10 / 100);
    const int lineRight = right - pen - std::max(1, s * 8 / 100) + 1;
    int lineTop = top + fold + std::max(2, s / 10);
    for (int line = 0; line < 4 && lineTop + thickness <= bottom - pen; ++line, lineTop += step) {
        const int end = line == 3 ? lineLeft + (lineRight - lineLeft) * 55 / 100 : lineRight;
        FillBox(dc, RECT{lineLeft, lineTop, end, lineTop + thickness}, kPageLines);
    }
}

// The cells of one size: folder icons 1..21, then the text icon. The bitmap stays selected in its own memory DC.
class IconStrip {
  public:
    // Null when the system has no room for the bitmap; nothing is drawn then, and the next paint tries again.
    static std::unique_ptr<IconStrip> Create(int size) {
        auto strip = std::unique_ptr<IconStrip>(new IconStrip(size));
        if (!strip->dc_ || !strip->bitmap_) {
            return nullptr;
        }
        strip->select_.emplace(strip->dc_.Get(), strip->bitmap_.Get());
        const HDC dc = strip->dc_.Get();
        FillBox(dc, RECT{0, 0, size * kCellCount, size}, kKey);
        for (int cell = 0; cell < kSkinCount; ++cell) {
            PaintFolder(dc, cell * size, 0, size, SkinTable()[static_cast<std::size_t>(cell)]);
        }
        PaintPage(dc, kTextIconCell * size, 0, size);
        return strip;
    }
    IconStrip(const IconStrip&) = delete;
    IconStrip& operator=(const IconStrip&) = delete;

    void Draw(HDC target, int x, int y, int cell) const {
        TransparentBlt(target, x, y, size_, size_, dc_.Get(), cell * size_, 0, size_, size_, kKey);
    }

  private:
    explicit IconStrip(int size) : size_(size), dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmapFor(size)) {}

    // A 24-bit section: exact colours whatever the screen's depth, so the key never lands on a drawn pixel.
    static HBITMAP CreateBitmapFor(int size) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = size * kCellCount;
        info.bmiHeader.biHeight = -size;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }

    int size_;
    UniqueMemoryDc dc_;
    UniqueBitmap bitmap_;
    // Declared last so it is released first: the bitmap leaves the DC before either is deleted.
    std::optional<SelectGuard> select_;
};

const IconStrip* StripFor(int size) {
    if (size <= 0 || size > kMaxSize) {
        return nullptr;
    }
    // User-interface thread only, like every caller.
    static std::map<int, std::unique_ptr<IconStrip>> strips;
    auto found = strips.find(size);
    if (found == strips.end()) {
        auto strip = IconStrip::Create(size);
        if (!strip) {
            return nullptr;
        }
        found = strips.emplace(size, std::move(strip)).first;
    }
    return found->second.get();
}

}  // namespace

void DrawFolderIcon(HDC dc, int x, int y, int size, int skinPosition) {
    if (const IconStrip* strip = StripFor(size)) {
        const int position = skinPosition >= 1 && skinPosition <= kSkinCount ? skinPosition : 1;
        strip->Draw(dc, x, y, position - 1);
    }
}

void DrawTextIcon(HDC dc, int x, int y, int size) {
    if (const IconStrip* strip = StripFor(size)) {
        strip->Draw(dc, x, y, kTextIconCell);
    }
}

}  // namespace norvane
