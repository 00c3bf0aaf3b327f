// The title bar's glyphs as rectangles.
#include "core/TitleGlyphs.h"

#include <algorithm>

#include "core/Rounding.h"

namespace norvane {

int TitleGlyphIndex(int tag, bool maximized, bool hover) {
    // The splitter shows position 2 whether or not it is hovered.
    if (tag == kGlyphSplitter) {
        return kGlyphSplitter;
    }
    // Tag 8 on a maximised window becomes 10, and with hover 11. An unmaximised hovered tag 8
    // gives 9.
    const int normal = (tag == kGlyphMaximize && maximized) ? kGlyphRestore : tag;
    return hover ? normal + 1 : normal;
}

namespace {

// Builds rectangles on a grid of fractions of the square, with strokes of one thickness.
class GlyphBuilder {
  public:
    // The stroke is about a twentieth of the square, and never less than 1: size 40 gives 2, size
    // 8 gives 1.
    explicit GlyphBuilder(int size) : size_(size), stroke_(std::max(1, RoundHalfEven(size / 20.0))) {}

    // For size 40, At(0.25) is 10.
    int At(double fraction) const { return RoundHalfEven(size_ * fraction); }
    int Stroke() const { return stroke_; }

    void Fill(int left, int top, int right, int bottom, GlyphInk ink = GlyphInk::Symbol) {
        // Edges are clamped to the square, and boxes that end up empty are dropped, so small sizes
        // never emit zero or negative boxes.
        left = std::clamp(left, 0, size_);
        right = std::clamp(right, 0, size_);
        top = std::clamp(top, 0, size_);
        bottom = std::clamp(bottom, 0, size_);
        if (left < right && top < bottom) {
            rects_.push_back(GlyphShape{Rect{left, top, right, bottom}, ink});
        }
    }
    void HorizontalBar(double x0, double x1, double y) { Fill(At(x0), At(y), At(x1), At(y) + stroke_); }
    // An outline whose top edge is doubled, like a window's caption.
    void Frame(double x0, double y0, double x1, double y1) {
        const int l = At(x0), t = At(y0), r = At(x1), b = At(y1);
        // The top edge is two strokes thick and the other three edges are one stroke thick.
        Fill(l, t, r, t + 2 * stroke_);
        Fill(l, b - stroke_, r, b);
        Fill(l, t, l + stroke_, b);
        Fill(r - stroke_, t, r, b);
    }
    std::vector<GlyphShape> Take() { return std::move(rects_); }

  private:
    int size_;
    int stroke_;
    std::vector<GlyphShape> rects_;
};

void AddSymbol(GlyphBuilder& g, int normalIndex) {
    const int s = g.Stroke();
    switch (normalIndex) {
        case kGlyphSplitter: {
            // At size 40 with stroke 2, the bar spans x 19 to 21 and y 10 to 30.
            const int x = g.At(0.5) - s / 2;
            g.Fill(x, g.At(0.25), x + s, g.At(0.75));
            break;
        }
        case kGlyphMenu:
            g.HorizontalBar(0.25, 0.75, 0.3);
            g.HorizontalBar(0.25, 0.75, 0.5);
            g.HorizontalBar(0.25, 0.75, 0.7);
            break;
        case kGlyphMinimize:
            g.HorizontalBar(0.25, 0.75, 0.7);
            break;
        case kGlyphMaximize:
            g.Frame(0.25, 0.25, 0.75, 0.75);
            break;
        case kGlyphRestore: {
            // The window behind shows only its top and right edges past the one in front.
            const int l = g.At(0.35), t = g.At(0.2), r = g.At(0.8), b = g.At(0.65);
            // The back window adds only its top bar and right edge. The front window's frame
            // follows it in the list.
            g.Fill(l, t, r, t + 2 * s);
            g.Fill(r - s, t, r, b);
            g.Frame(0.2, 0.35, 0.65, 0.8);
            break;
        }
        case kGlyphMinimizeToTray: {
            // An arrow pointing down into a tray.
            const int centre = g.At(0.5);
            const int shaftTop = g.At(0.2);
            const int headTop = g.At(0.45);
            const int tip = g.At(0.65);
            // Each side of the shaft gets s / 2 + s % 2, so the shaft is s rounded up to even: s =
            // 3 gives width 4.
            g.Fill(centre - s / 2 - s % 2, shaftTop, centre + s / 2 + s % 2, tip);
            // At size 40, the head spans y 18 to 26 and s = 2, giving 4 rows. Their half widths
            // are 8, 6, 4 and 2, so the head narrows by one stroke per row into a stepped point.
            const int rows = std::max(1, (tip - headTop) / s);
            for (int i = 0; i < rows; ++i) {
                const int half = (rows - i) * s;
                const int y = headTop + i * s;
                g.Fill(centre - half, y, centre + half, y + s);
            }
            // This bar is the tray that the arrow points into.
            g.HorizontalBar(0.2, 0.8, 0.8);
            break;
        }
        default:
            break;
    }
}

bool IsKnownGlyph(int normalIndex) {
    // Only the six normal positions are accepted; odd and other numbers fall to false.
    switch (normalIndex) {
        case kGlyphSplitter:
        case kGlyphMenu:
        case kGlyphMinimize:
        case kGlyphMaximize:
        case kGlyphRestore:
        case kGlyphMinimizeToTray:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<GlyphShape> TitleGlyphShapes(int index, int size) {
    // A size of zero or below yields no rectangles.
    if (size <= 0) {
        return {};
    }
    // Even positions are normal glyphs, the odd ones after them their hover glyphs; the splitter has none.
    const bool hover = index % 2 == 1;
    const int normal = hover ? index - 1 : index;
    // Index 3, the splitter's hover slot, is empty. Index 9 gives a backdrop followed by the
    // maximise frame.
    if (!IsKnownGlyph(normal) || (hover && normal == kGlyphSplitter)) {
        return {};
    }
    GlyphBuilder g(size);
    if (hover) {
        // The backdrop is added before AddSymbol, so it comes first and the symbol comes after it.
        g.Fill(0, 0, size, size, GlyphInk::Backdrop);
    }
    AddSymbol(g, normal);
    return g.Take();
}

}  // namespace norvane
