// The title bar glyph positions per button and state, and the glyph rectangles at every size.
#include "core/TitleGlyphs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace norvane {
namespace {

TEST(TitleGlyphIndex, FollowsTheGlyphTable) {
    struct Case {
        int Tag;
        bool Maximized, Hover;
        int Expected;
    };
    // Tags 4 and 6 add 1 for hover; tag 8 adds 1 for hover and 2 for maximized; tag 12 ignores
    // hover and only adds 1 when maximized; tag 2 maps to 2 in every state.
    const Case cases[] = {
        {4, false, false, 4},   {4, false, true, 5},  {6, false, false, 6}, {6, true, true, 7},
        {8, false, false, 8},   {8, false, true, 9},  {8, true, false, 10}, {8, true, true, 11},
        {12, false, false, 12}, {12, true, true, 13}, {2, false, true, 2},  {2, true, false, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TitleGlyphIndex(c.Tag, c.Maximized, c.Hover), c.Expected)
            << "tag " << c.Tag << " maximized " << c.Maximized << " hover " << c.Hover;
    }
}

// At every size from 1 up, each box must have a width and height of at least 1 and stay inside the
// square from 0 to size.
TEST(TitleGlyphShapes, EveryGlyphLiesInsideItsSquareAtEverySize) {
    for (int size : {1, 2, 7, 20, 25, 30, 40, 60}) {
        // Indices 2 through 13 are every position that may hold shapes; the range is closed, so 13
        // is included.
        for (int index = 2; index <= 13; ++index) {
            for (const GlyphShape& shape : TitleGlyphShapes(index, size)) {
                SCOPED_TRACE(testing::Message() << "glyph " << index << " size " << size);
                const Rect& r = shape.Box;
                EXPECT_LE(0, r.Left);
                EXPECT_LT(r.Left, r.Right);
                EXPECT_LE(r.Right, size);
                EXPECT_LE(0, r.Top);
                EXPECT_LT(r.Top, r.Bottom);
                EXPECT_LE(r.Bottom, size);
            }
        }
    }
}

TEST(TitleGlyphShapes, HoverGlyphIsTheNormalSymbolOnABackdrop) {
    for (int normal : {kGlyphMenu, kGlyphMinimize, kGlyphMaximize, kGlyphRestore, kGlyphMinimizeToTray}) {
        const std::vector<GlyphShape> plain = TitleGlyphShapes(normal, 30);
        // The hover glyph is the next index: it starts with one full-square Backdrop shape,
        // followed by exactly the plain glyph's shapes in order.
        const std::vector<GlyphShape> hover = TitleGlyphShapes(normal + 1, 30);
        ASSERT_FALSE(plain.empty()) << normal;
        ASSERT_EQ(hover.size(), plain.size() + 1) << normal;
        EXPECT_EQ(hover.front(), (GlyphShape{Rect{0, 0, 30, 30}, GlyphInk::Backdrop}));
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), hover.begin() + 1)) << normal;
        // No plain glyph uses Backdrop ink, so a backdrop only ever comes from the hover variant.
        EXPECT_TRUE(
            std::none_of(plain.begin(), plain.end(), [](const GlyphShape& r) { return r.Ink == GlyphInk::Backdrop; }));
    }
}

TEST(TitleGlyphShapes, DistinctGlyphsAndEmptyPositions) {
    EXPECT_NE(TitleGlyphShapes(kGlyphMaximize, 20), TitleGlyphShapes(kGlyphRestore, 20));
    EXPECT_NE(TitleGlyphShapes(kGlyphMenu, 20), TitleGlyphShapes(kGlyphMinimize, 20));
    // The position after the splitter, indices 0, 14 and below 0, and a size of 0 all give no
    // shapes.
    EXPECT_TRUE(TitleGlyphShapes(kGlyphSplitter + 1, 20).empty());
    EXPECT_TRUE(TitleGlyphShapes(0, 20).empty());
    EXPECT_TRUE(TitleGlyphShapes(14, 20).empty());
    EXPECT_TRUE(TitleGlyphShapes(kGlyphMenu, 0).empty());
    EXPECT_TRUE(TitleGlyphShapes(-3, 20).empty());
}

TEST(TitleGlyphShapes, StrokesGrowWithTheSize) {
    // The minimise glyph is one bar: one stroke thick.
    const auto thickness = [](int size) {
        const std::vector<GlyphShape> bar = TitleGlyphShapes(kGlyphMinimize, size);
        return bar.at(0).Box.Height();
    };
    // The stroke width is 1 at 20, 2 at 40 and 3 at 60.
    EXPECT_EQ(thickness(20), 1);
    EXPECT_EQ(thickness(40), 2);
    EXPECT_EQ(thickness(60), 3);
}

}  // namespace
}  // namespace norvane
