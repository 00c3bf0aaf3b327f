// The title bar sizes per density, the minimum size, the resize zones of the frame ring and the own drag across
// densities.
#include "core/MainFrameMetrics.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

// At 96 DPI the scale is 1, so each metric is its unit value; TitleHeight is Title1Height plus
// Title2Height (5 + 20 = 25), as it is at 144 (8 + 30 = 38).
TEST(TitleBarMetrics, At96EveryUnitIsAPixel) {
    const TitleBarMetrics m = TitleBarMetricsFor(96);
    EXPECT_EQ(m.TitleHeight, 25);
    EXPECT_EQ(m.Title1Height, 5);
    EXPECT_EQ(m.Title2Height, 20);
    EXPECT_EQ(m.AppIconWidth, 20);
    EXPECT_EQ(m.ButtonWidth, 32);
    EXPECT_EQ(m.SplitterWidth, 20);
    EXPECT_EQ(m.ButtonStripWidth, 148);
    EXPECT_EQ(m.ItemHeight, 24);
    EXPECT_EQ(m.FrameWidth, 6);
}

// 144 DPI scales by 1.5: 25 × 1.5 = 37.5 rounds to 38 and 5 × 1.5 = 7.5 to 8, each half going to
// the even neighbour.
TEST(TitleBarMetrics, At144HalvesGoToTheEvenNeighbour) {
    const TitleBarMetrics m = TitleBarMetricsFor(144);
    EXPECT_EQ(m.TitleHeight, 38);  // 37.5
    EXPECT_EQ(m.Title1Height, 8);  // 7.5
    EXPECT_EQ(m.Title2Height, 30);
    EXPECT_EQ(m.ButtonWidth, 48);
    EXPECT_EQ(m.SplitterWidth, 30);
    EXPECT_EQ(m.ItemHeight, 36);
}

// 120 DPI scales by 1.25: 25 gives 31.25 → 31, 5 gives 6.25 → 6, and 32 gives exactly 40.
TEST(TitleBarMetrics, At120) {
    const TitleBarMetrics m = TitleBarMetricsFor(120);
    EXPECT_EQ(m.TitleHeight, 31);  // 31.25
    EXPECT_EQ(m.Title1Height, 6);  // 6.25
    EXPECT_EQ(m.ButtonWidth, 40);
}

TEST(LabelFontSize, FollowsTheDensitySinceStartUp) {
    // The size 9 is scaled by the first density over the second: 9 × 144 / 96 = 13.5 → 14, 9 × 96
    // / 144 = 6, and a first density of 0 leaves 9.
    EXPECT_EQ(LabelFontSize(96, 96), 9);
    EXPECT_EQ(LabelFontSize(144, 96), 14);  // 13.5 to the even neighbour
    EXPECT_EQ(LabelFontSize(96, 144), 6);
    EXPECT_EQ(LabelFontSize(144, 144), 9);
    EXPECT_EQ(LabelFontSize(0, 96), 9);
}

// The minimum is 240 × 180 at 96 DPI and scales with density (360 × 270 at 144); each side is
// raised on its own, and a side already large enough is kept.
TEST(MinimumSize, SnapsEachSideUpOnlyWhenTooSmall) {
    EXPECT_EQ(ApplyMinimumSize({100, 100}, 96), (Size{240, 180}));
    EXPECT_EQ(ApplyMinimumSize({500, 100}, 96), (Size{500, 180}));
    EXPECT_EQ(ApplyMinimumSize({100, 400}, 96), (Size{240, 400}));
    EXPECT_EQ(ApplyMinimumSize({240, 180}, 96), (Size{240, 180}));
    EXPECT_EQ(ApplyMinimumSize({300, 200}, 144), (Size{360, 270}));
}

struct ZoneCase {
    int X, Y;
    // An empty HitCode means the point lies in no zone; Cursor is only checked when HitCode is
    // set.
    std::optional<int> HitCode;
    ResizeCursor Cursor;
};

// The codes are the platform's hit-test values: 10 left, 11 right, 12 top, 13 top-left, 14
// top-right, 15 bottom, 16 bottom-left, 17 bottom-right. Zones are 5 pixels deep and half open,
// e.g. on width 300 the right zone is x 295 to 299; corners are tested before edges, so (4, 4) is
// a corner and (4, 5) the left edge.
TEST(ResizeZoneAt, EightZonesCornersFirstHalfOpen) {
    constexpr int kW = 300;
    constexpr int kH = 200;
    const ZoneCase cases[] = {
        {2, 2, 13, ResizeCursor::DiagonalNwSe},  // top-left
        {0, 0, 13, ResizeCursor::DiagonalNwSe},
        {4, 4, 13, ResizeCursor::DiagonalNwSe},
        {5, 0, 12, ResizeCursor::Vertical},          // top edge starts where the corner ends
        {299, 199, 17, ResizeCursor::DiagonalNwSe},  // bottom-right
        {295, 195, 17, ResizeCursor::DiagonalNwSe},
        {296, 2, 14, ResizeCursor::DiagonalNeSw},  // top-right
        {1, 198, 16, ResizeCursor::DiagonalNeSw},  // bottom-left
        {150, 4, 12, ResizeCursor::Vertical},      // top
        {294, 4, 12, ResizeCursor::Vertical},
        {0, 100, 10, ResizeCursor::Horizontal},  // left
        {4, 5, 10, ResizeCursor::Horizontal},
        {299, 100, 11, ResizeCursor::Horizontal},        // right
        {150, 199, 15, ResizeCursor::Vertical},          // bottom
        {5, 100, std::nullopt, ResizeCursor::Vertical},  // the ring's sixth pixel lies in no zone
        {150, 5, std::nullopt, ResizeCursor::Vertical},
        {150, 100, std::nullopt, ResizeCursor::Vertical},  // inside
        {300, 100, std::nullopt, ResizeCursor::Vertical},  // right and bottom bounds are exclusive
        {150, 200, std::nullopt, ResizeCursor::Vertical},
        {-1, 100, std::nullopt, ResizeCursor::Vertical},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.X << ", " << c.Y << ")");
        const std::optional<ResizeZone> zone = ResizeZoneAt(c.X, c.Y, kW, kH);
        // Stops this row before the zone is dereferenced when the presence of a zone is already
        // wrong.
        ASSERT_EQ(zone.has_value(), c.HitCode.has_value());
        if (zone) {
            EXPECT_EQ(zone->HitCode, *c.HitCode);
            EXPECT_EQ(zone->Cursor, c.Cursor);
        }
    }
}

TEST(ResizeZoneAt, OnAFrameNarrowerThanTwoZonesTheEarlierZoneWins) {
    // Width 8: the top-left (0..5) and top-right (3..8) corners overlap at x 3 and 4.
    EXPECT_EQ(ResizeZoneAt(3, 1, 8, 100)->HitCode, 13);
    // x 5 lies only in the top-right corner; at x 3 both corners match and the top-left, tested
    // first, wins.
    EXPECT_EQ(ResizeZoneAt(5, 1, 8, 100)->HitCode, 14);
    // Height 8: bottom-right is tested before top-right.
    EXPECT_EQ(ResizeZoneAt(99, 4, 100, 8)->HitCode, 17);
}

// Rects are left, top, right, bottom. A move shifts all four edges, while a zone moves only its
// own edges by the matching offset.
TEST(DragFrame, MovesOrResizesTheEdgesOfTheZone) {
    const Rect start{100, 100, 500, 400};
    const Size minimum{240, 180};
    struct Case {
        int HitCode;
        int Dx, Dy;
        Rect Expected;
    };
    // Clamping keeps the far edge fixed: a left edge at 100 + 300 would leave a width of 100, so
    // it stops at 500 − 240 = 260; the top stops at 400 − 180 = 220 and the bottom at 100 + 180 =
    // 280.
    const Case cases[] = {
        {kMoveHitCode, 30, -20, {130, 80, 530, 380}},
        {13, -10, -5, {90, 95, 500, 400}},    // top-left
        {17, 10, 5, {100, 100, 510, 405}},    // bottom-right
        {14, 10, 5, {100, 105, 510, 400}},    // top-right
        {16, -10, 5, {90, 100, 500, 405}},    // bottom-left
        {12, 50, 7, {100, 107, 500, 400}},    // top: x is ignored
        {15, 50, 7, {100, 100, 500, 407}},    // bottom
        {10, 7, 50, {107, 100, 500, 400}},    // left: y is ignored
        {11, 7, 50, {100, 100, 507, 400}},    // right
        {10, 300, 0, {260, 100, 500, 400}},   // the left edge stops at the minimum width
        {11, -300, 0, {100, 100, 340, 400}},  // so does the right one
        {12, 0, 400, {100, 220, 500, 400}},   // and the top and bottom edges at the minimum height
        {15, 0, -400, {100, 100, 500, 280}},
        {1, 40, 40, {100, 100, 500, 400}},  // HTCLIENT: nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DragFrame(start, c.HitCode, c.Dx, c.Dy, minimum), c.Expected) << "hit code " << c.HitCode;
    }
}

// When a drag carries the window onto a monitor of other density, the drag is restarted from a
// rectangle of the suggested size whose centre lies on the new monitor.
TEST(RebaseFrameDrag, KeepsTheSuggestedSizeAndTheWindowOnTheMonitorItWasMovedOnto) {
    // A monitor at 96 DPI on the left and one at 144 DPI on the right of it.
    const Rect sparse{0, 0, 1920, 1080};
    const Rect dense{1920, 0, 4800, 1620};
    struct Case {
        const char* What;
        int HitCode;
        Rect Current;
        Rect Suggested;
        Point Pointer;
        Rect Monitor;
        Rect Expected;
    };
    // First row: the pointer sits 50 and 10 into the old 700 × 500 rect; scaled by 1.5 to 75 and
    // 15, the start becomes (1575, 95), with its centre at 2100 on the dense monitor. Second row:
    // scaling 650 would put the left edge at 1275 and the centre at 1800, off the dense monitor,
    // so the rect moves right until the centre reaches that monitor's left edge, 1920.
    const Case cases[] = {
        {"onto the denser monitor, held near the title's left end: the pointer keeps its place",
         kMoveHitCode,
         {1600, 100, 2300, 600},
         {1600, 100, 2650, 850},
         {1650, 110},
         dense,
         {1575, 95, 2625, 845}},
        {"onto the denser monitor, held near the right end: growing around the pointer would cross back",
         kMoveHitCode,
         {1600, 100, 2300, 600},
         {1600, 100, 2650, 850},
         {2250, 110},
         dense,
         {1395, 95, 2445, 845}},
        {"onto the sparser monitor, held near the left end",
         kMoveHitCode,
         {1390, 100, 2440, 850},
         {1390, 100, 2090, 600},
         {1420, 110},
         sparse,
         {1400, 103, 2100, 603}},
        {"onto the sparser monitor, held near the right end: shrinking towards the pointer would cross back",
         kMoveHitCode,
         {1390, 100, 2440, 850},
         {1390, 100, 2090, 600},
         {2400, 110},
         sparse,
         {1569, 103, 2269, 603}},
        {"a resize goes on from the suggested rectangle",
         17,
         {1600, 100, 2300, 600},
         {1600, 100, 2650, 850},
         {2299, 599},
         dense,
         {1600, 100, 2650, 850}},
    };
    const Size minimum{240, 180};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const FrameDrag drag = RebaseFrameDrag(c.HitCode, c.Current, c.Suggested, c.Pointer, c.Monitor);
        EXPECT_EQ(drag.Start, c.Expected);
        EXPECT_EQ(drag.Pointer, c.Pointer);
        EXPECT_EQ(drag.Start.Width(), c.Suggested.Width());
        EXPECT_EQ(drag.Start.Height(), c.Suggested.Height());
        // The centre uses integer halving, as the placement rule checks it.
        const Point centre{drag.Start.Left + drag.Start.Width() / 2, drag.Start.Top + drag.Start.Height() / 2};
        EXPECT_TRUE(c.Monitor.Contains(centre));
        // The pointer's further movement never brings back the size the drag started with.
        const Rect moved = DragFrame(drag.Start, c.HitCode, 25, 10, minimum);
        if (c.HitCode == kMoveHitCode) {
            EXPECT_EQ(moved,
                      (Rect{drag.Start.Left + 25, drag.Start.Top + 10, drag.Start.Right + 25, drag.Start.Bottom + 10}));
        } else {
            EXPECT_EQ(moved,
                      (Rect{c.Suggested.Left, c.Suggested.Top, c.Suggested.Right + 25, c.Suggested.Bottom + 10}));
        }
    }
}

}  // namespace
}  // namespace norvane
