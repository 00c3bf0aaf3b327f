// The title bar's glyphs: which position of the glyph table a button shows, and each glyph as filled rectangles in a
// square of any pixel size, so it is drawn crisp at every density.
#pragma once

#include <vector>

#include "core/Geometry.h"

namespace norvane {

// Positions in the glyph table; each button's Tag is its normal glyph and the hover glyph is the next position.
inline constexpr int kGlyphSplitter = 2;
inline constexpr int kGlyphMenu = 4;
inline constexpr int kGlyphMinimize = 6;
inline constexpr int kGlyphMaximize = 8;
inline constexpr int kGlyphRestore = 10;
inline constexpr int kGlyphMinimizeToTray = 12;

// The glyph a button with this Tag shows. The maximise button (Tag 8) shows the restore pair while the window is
// maximised; the splitter has no hover glyph.
int TitleGlyphIndex(int tag, bool maximized, bool hover);

enum class GlyphInk {
    Backdrop,  // the hover glyphs' highlight behind the symbol
    Symbol,
};

struct GlyphShape {
    Rect Box;
    GlyphInk Ink = GlyphInk::Symbol;
    bool operator==(const GlyphShape&) const = default;
};

// The rectangles of glyph `index` in a size x size square, backdrop first. Positions without a glyph give none.
std::vector<GlyphShape> TitleGlyphShapes(int index, int size);

}  // namespace norvane
