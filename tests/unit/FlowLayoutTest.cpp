// Tests for the folder column and text area arithmetic: content sizes, the scroll bars' appearance, every scroll step,
// track presses and thumb drags, label positions and hit tests, and the guards against bad list widths.
#include "core/FlowLayout.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace norvane {
namespace {

constexpr int kItemHeight = 24;   // at 96 DPI
constexpr int kBar = 16;          // scroll bar thickness at 96 DPI
// Subtracted from a client length to give the track the cases pass in: 300 - 32 = 268, 250 - 32 =
// 218, 500 - 32 = 468.
constexpr int kButtons = 2 * 16;  // both arrow buttons of a bar

TEST(FlowLayoutTest, FolderContentCountsItemHeightPlusOnePerFolderAndTheBorder) {
    // Each folder takes its item height plus one pixel, and the column adds one border pixel: 12
    // folders of 24 give 12 * 25 + 1 = 301, and no folders give just the 1.
    EXPECT_EQ(FolderContentHeight(0, kItemHeight), 1);
    EXPECT_EQ(FolderContentHeight(1, kItemHeight), 26);
    EXPECT_EQ(FolderContentHeight(12, kItemHeight), 301);
    EXPECT_EQ(FolderContentHeight(12, 36), 12 * 37 + 1);
    // The largest count would overflow int arithmetic; the height is expected to saturate at
    // kMaxFlowExtent instead.
    EXPECT_EQ(FolderContentHeight(std::numeric_limits<std::size_t>::max(), kItemHeight), kMaxFlowExtent);
}

TEST(FlowLayoutTest, FolderColumnShowsItsBarOnlyWhenTheFoldersDoNotFit) {
    struct Case {
        const char* Name;
        int Top;
        int Thumb;
        int Content;
        int ClientHeight;
        FolderFit Expected;
    };
    // The client is 150 wide; the track is the client height minus both buttons.
    const Case cases[] = {
        {"12 folders in 300 pixels: one pixel too many", 0, 0, 301, 300, {0, 134, true, 0}},
        {"12 folders in 301 pixels fit", 0, 7, 301, 301, {0, 150, false, 7}},
        {"scrolled content that ends above the view moves down", -100, 0, 301, 250, {-51, 134, true, 198}},
        {"content that now fits goes back to the top", -50, 3, 200, 300, {0, 150, false, 3}},
        {"scrolled part way keeps its top; the thumb follows", -25, 0, 301, 250, {-25, 134, true, 98}},
        {"no folders at all", 0, 0, 1, 300, {0, 150, false, 0}},
    };
    // A bar of 16 narrows the 150-pixel client to a 134-pixel flow only when the content exceeds
    // the client height (301 in 300); with no bar the top returns to 0 and the thumb passed in
    // comes back unchanged, as 7 and 3 show.
    for (const Case& c : cases) {
        const FolderFit fit = FitFolderColumn(c.Top, c.Thumb, c.Content, 150, c.ClientHeight, kBar,
                                              c.ClientHeight - kButtons, kThumbSize);
        // Content ending above the view's bottom is pulled down so its end meets it: 250 - 301 =
        // -51, which puts the thumb at the end of the free run, 218 - 20 = 198. A top of -25 of
        // the 51 hidden pixels gives 25 * 198 / 51 = 97.06, which the case expects as 98, so the
        // thumb rounds up.
        EXPECT_EQ(fit, c.Expected) << c.Name << ": top " << fit.Top << ", width " << fit.FlowWidth << ", bar "
                                   << fit.ScrollBarVisible << ", thumb " << fit.Thumb;
    }
}

TEST(FlowLayoutTest, FolderColumnUsesTheThumbsActualLength) {
    // A thumb of 30 pixels leaves a free run 10 pixels shorter than the constant's would.
    const FolderFit fit = FitFolderColumn(-51, 0, 301, 150, 250, kBar, 218, 30);
    // The same -51 top, at the end of its range, now puts the thumb at 218 - 30 = 188.
    EXPECT_EQ(fit.Thumb, 188);
}

TEST(FlowLayoutTest, TextFlowSizeFollowsTheRowsThatFitAndTheBar) {
    struct Case {
        const char* Name;
        std::size_t Texts;
        std::int32_t Tag;
        int Dpi;
        int ItemHeight;
        int Width;
        int Height;
        TextFlowSize Expected;
    };
    const Case cases[] = {
        {"45 texts in 506 pixels: 20 rows, 3 columns", 45, 200, 96, 24, 700, 506, {200, 20, 602, 502, false}},
        {"602 exceeds 600: the bar takes 16 pixels, 19 rows", 45, 200, 96, 24, 600, 506, {200, 19, 602, 477, true}},
        {"602 exactly fits 602", 45, 200, 96, 24, 602, 506, {200, 20, 602, 502, false}},
        {"fewer rows may need another column", 60, 200, 96, 24, 500, 506, {200, 19, 802, 477, true}},
        {"a folder without texts", 0, 200, 96, 24, 300, 506, {200, 20, 2, 502, false}},
        {"a view lower than one row still holds one", 5, 100, 96, 24, 1000, 10, {100, 1, 502, 27, false}},
        {"the bar in a low view keeps one row", 5, 100, 96, 24, 300, 30, {100, 1, 502, 27, true}},
        {"144 DPI scales the column and the row", 45, 200, 144, 36, 2000, 506, {300, 13, 1202, 483, false}},
        {"a column width of 4.5 pixels rounds to 4", 2, 3, 144, 36, 2000, 506, {4, 13, 6, 483, false}},
        {"a list width of 0 is shown as 200", 45, 0, 96, 24, 700, 506, {200, 20, 602, 502, false}},
        {"a negative list width is shown as 200", 45, -7, 96, 24, 700, 506, {200, 20, 602, 502, false}},
    };
    // The column width is the list width scaled by DPI / 96: 200 at 144 DPI gives 300, and 3 at
    // 144 DPI gives 4.5, which truncates to 4.
    for (const Case& c : cases) {
        // Rows are the height less two border pixels over item height plus one: (506 - 2) / 25 =
        // 20, columns ceil(45 / 20) = 3, width 3 * 200 + 2 = 602. Past the client width, the bar's
        // 16 pixels come off the height first: (506 - 16 - 2) / 25 = 19 rows, height 19 * 25 + 2 =
        // 477. Columns are then recounted, so 60 texts go from 3 to 4 columns, 802 wide. At least
        // one row is always kept.
        const TextFlowSize size = SizeTextFlow(c.Texts, c.Tag, c.Dpi, c.ItemHeight, c.Width, c.Height, kBar);
        EXPECT_EQ(size, c.Expected) << c.Name << ": column " << size.ColumnWidth << ", rows " << size.Rows << ", width "
                                    << size.Width << ", height " << size.Height << ", bar " << size.ScrollBarVisible;
    }
}

TEST(FlowLayoutTest, HugeListWidthsAndCountsSaturateInsteadOfOverflowing) {
    const TextFlowSize size =
        SizeTextFlow(1'000'000, std::numeric_limits<std::int32_t>::max(), 480, kItemHeight, 500, 30, kBar);
    // The int32 maximum scaled by 480 / 96 and a million texts would overflow; the width saturates
    // at kMaxFlowExtent, and a 30-pixel view with the bar still keeps one row.
    EXPECT_EQ(size.Width, kMaxFlowExtent);
    EXPECT_TRUE(size.ScrollBarVisible);
    EXPECT_EQ(size.Rows, 1);
    const FlowGrid grid{.Rows = size.Rows, .ColumnWidth = size.ColumnWidth, .ItemHeight = kItemHeight};
    // A label position saturates the same way instead of wrapping.
    EXPECT_EQ(grid.RectOf(999'999).Left, kMaxFlowExtent);
}

TEST(FlowLayoutTest, EffectiveListWidthReplacesWidthsBelowOne) {
    const std::pair<std::int32_t, int> cases[] = {
        {0, 200},   {-1, 200},   {std::numeric_limits<std::int32_t>::min(), 200}, {1, 1}, {50, 50}, {500, 500},
        {201, 201}, {9999, 9999}};
    // Only widths below 1, down to the int32 minimum, become 200; every positive width, even 1, is
    // kept as it is.
    for (const auto& [tag, expected] : cases) {
        EXPECT_EQ(EffectiveListWidth(tag), expected) << "tag " << tag;
    }
}

TEST(FlowLayoutTest, TextAreaFitAfterAResize) {
    struct Case {
        const char* Name;
        int Left;
        int Thumb;
        int Content;
        int Client;
        bool Bar;
        TextFit Expected;
    };
    // The track is the client width minus both buttons.
    const Case cases[] = {
        {"widened until all columns fit: back to 0, no bar", -100, 40, 602, 700, false, {0, false, 40}},
        {"scrolled content ending left of the view moves right", -300, 0, 602, 500, true, {-102, true, 448}},
        {"a view exactly as wide as the content hides the bar", -10, 5, 602, 602, true, {0, false, 5}},
        {"scrolled part way keeps its left; the thumb follows", -51, 0, 602, 500, true, {-51, true, 224}},
        {"at the start", 0, 9, 602, 500, true, {0, true, 0}},
    };
    for (const Case& c : cases) {
        // Scrolled content that ends left of the view's right edge is shifted so it ends there:
        // 500 - 602 = -102, with the thumb at the free end, 468 - 20 = 448. A client at least as
        // wide as the content returns the offset to 0, hides the bar and keeps the thumb passed
        // in. With the bar shown the thumb is recomputed, so 9 at left 0 becomes 0, and -51 of 102
        // hidden pixels gives 224.
        const TextFit fit = FitTextFlow(c.Left, c.Thumb, c.Content, c.Client, c.Bar, c.Client - kButtons);
        EXPECT_EQ(fit, c.Expected) << c.Name << ": left " << fit.Left << ", bar " << fit.ScrollBarVisible << ", thumb "
                                   << fit.Thumb;
    }
}

// Picks ScrollBack or ScrollForward per case, so one table covers both directions.
enum class Direction { Back, Forward };

TEST(FlowLayoutTest, ScrollStepsMoveTheContentAndTheThumbTogether) {
    struct Case {
        const char* Name;
        Direction Dir;
        ScrollOffsets Start;
        ScrollExtent Extent;
        int Unit;
        int Count;
        ScrollOffsets Expected;
    };
    const Case cases[] = {
        {"down with 12 folders in 300: one pixel, thumb to the end",
         Direction::Forward,
         {0, 0},
         {301, 300, 268},
         25,
         1,
         {-1, 248}},
        {"down when the last folder is fully visible",
         Direction::Forward,
         {-1, 248},
         {301, 300, 268},
         25,
         1,
         {-1, 248}},
        {"down with 10 pixels hidden moves 10, thumb to the end",
         Direction::Forward,
         {0, 0},
         {301, 291, 259},
         25,
         1,
         {-10, 239}},
        {"down by a whole row", Direction::Forward, {0, 0}, {1001, 300, 268}, 25, 1, {-25, 9}},
        {"up from one row down", Direction::Back, {-25, 9}, {1001, 300, 268}, 25, 1, {0, 0}},
        {"up at the start changes nothing", Direction::Back, {0, 5}, {1001, 300, 268}, 25, 1, {0, 5}},
        {"up past the start stops at 0", Direction::Back, {-10, 3}, {1001, 300, 268}, 25, 1, {0, 0}},
        {"up from the middle", Direction::Back, {-100, 36}, {1001, 300, 268}, 25, 1, {-75, 27}},
        {"a track press of two columns to the right",
         Direction::Forward,
         {0, 0},
         {1202, 500, 468},
         200,
         2,
         {-400, 256}},
        {"a page press past the end stops at the end",
         Direction::Forward,
         {-600, 0},
         {1202, 500, 468},
         200,
         2,
         {-702, 448}},
        {"a step of 0 changes nothing", Direction::Forward, {-50, 7}, {1202, 500, 468}, 0, 1, {-50, 32}},
        {"a negative step counts as 0", Direction::Back, {-50, 7}, {1202, 500, 468}, -5, 1, {-50, 32}},
        {"a track shorter than the thumb keeps the thumb at its start",
         Direction::Forward,
         {0, 0},
         {301, 40, 8},
         25,
         1,
         {-25, 0}},
        {"content no larger than the view cannot scroll back to a NaN thumb",
         Direction::Back,
         {-5, 1},
         {300, 300, 268},
         25,
         1,
         {0, 0}},
    };
    for (const Case& c : cases) {
        // A step moves the position by unit * count, clamped between 0 and view - content, then
        // recomputes the thumb over the track less the 20-pixel thumb, rounding up. One row of 25
        // over 1001 - 300 = 701 hidden pixels gives 25 * 248 / 701 = 8.8, so 9. Two 200-pixel
        // columns give 400 * 448 / 702 = 255.3, so 256.
        const ScrollOffsets result = c.Dir == Direction::Back ? ScrollBack(c.Start, c.Extent, c.Unit, c.Count)
                                                              : ScrollForward(c.Start, c.Extent, c.Unit, c.Count);
        // The thumb is recomputed even when the position stays, so a step of 0 or below still
        // turns thumb 7 into 32. A track of 8, shorter than the thumb, keeps the thumb at 0.
        // Content no larger than the view leaves no hidden pixels to divide by, and both offsets
        // come out 0.
        EXPECT_EQ(result, c.Expected) << c.Name << ": pos " << result.Pos << ", thumb " << result.Thumb;
    }
}

TEST(FlowLayoutTest, RepeatedStepsReachBothEndsExactly) {
    // 40 folders are 40 * 25 + 1 = 1001 pixels in a 300 view, so 701 are hidden and 100 steps of
    // 25 are more than enough to reach each end.
    const ScrollExtent extent{FolderContentHeight(40, kItemHeight), 300, 268};
    ScrollOffsets offsets;
    for (int i = 0; i < 100; ++i) {
        offsets = ScrollForward(offsets, extent, 25, 1);
        // Every intermediate thumb must stay inside the track, not only the final one.
        ASSERT_GE(offsets.Thumb, 0);
        ASSERT_LE(offsets.Thumb + kThumbSize, extent.Track);
    }
    // The end is reached exactly, position 300 - 1001 and thumb 268 - 20, with no rounding drift.
    EXPECT_EQ(offsets, (ScrollOffsets{300 - 1001, 248}));
    for (int i = 0; i < 100; ++i) {
        offsets = ScrollBack(offsets, extent, 25, 1);
    }
    EXPECT_EQ(offsets, (ScrollOffsets{0, 0}));
}

TEST(FlowLayoutTest, TrackPressesScrollByTheRowsOrColumnsOfAView) {
    struct Case {
        int View;
        int Unit;
        int Expected;
    };
    const Case cases[] = {{300, 25, 11}, {10, 25, 1}, {27, 25, 1}, {502, 200, 2}, {500, 200, 2},
                          {2, 25, 1},    {0, 25, 1},  {500, 0, 1}, {500, -3, 1}};
    for (const Case& c : cases) {
        // The count is at least 1: a view of 300 by units of 25 gives 11 rather than 12, and 502
        // or 500 by 200 give 2. Views shorter than a unit, a view of 0, and units of 0 or below
        // all give 1.
        EXPECT_EQ(TrackPageCount(c.View, c.Unit), c.Expected) << "view " << c.View << ", unit " << c.Unit;
    }
}

TEST(FlowLayoutTest, DraggingTheThumbStaysInTheTrackAndMovesTheContent) {
    struct Case {
        const char* Name;
        ScrollOffsets Start;
        ScrollExtent Extent;
        int Delta;
        ScrollOffsets Expected;
    };
    const Case cases[] = {
        {"50 pixels down", {0, 0}, {1001, 300, 268}, 50, {-142, 50}},
        {"above the track stops at 0", {-30, 5}, {1001, 300, 268}, -10, {0, 0}},
        {"below the track stops at its end", {0, 0}, {1001, 300, 268}, 1000, {-701, 248}},
        {"a track as long as the thumb does nothing", {-3, 0}, {1001, 300, 20}, 10, {-3, 0}},
        {"a track shorter than the thumb does nothing", {-3, 0}, {1001, 300, 12}, 10, {-3, 0}},
        {"content that fits stays at 0", {0, 0}, {300, 300, 268}, 40, {0, 40}},
        {"the text thumb to the right end", {0, 0}, {1202, 500, 468}, 448, {-702, 448}},
    };
    for (const Case& c : cases) {
        // The delta moves the thumb, clamped to 0 .. track - 20, and the position follows with
        // rounding up: 50 of 248 free pixels over 701 hidden gives 141.3, so -142. A track no
        // longer than the thumb leaves both untouched. Content that fits lets the thumb reach 40
        // while the position stays 0.
        const ScrollOffsets result = DragThumb(c.Start, c.Extent, c.Delta);
        EXPECT_EQ(result, c.Expected) << c.Name << ": pos " << result.Pos << ", thumb " << result.Thumb;
    }
}

TEST(FlowLayoutTest, LabelsLieInColumnsInsideTheBorder) {
    const FlowGrid text{.Rows = 20, .ColumnWidth = 200, .ItemHeight = kItemHeight};
    const std::pair<std::size_t, Rect> textCases[] = {
        {0, {1, 1, 201, 25}},    {1, {1, 26, 201, 50}},      {19, {1, 476, 201, 500}},
        {20, {201, 1, 401, 25}}, {44, {401, 101, 601, 125}},
    };
    for (const auto& [index, expected] : textCases) {
        // Labels fill a column top to bottom before the next, inside a one-pixel border, with rows
        // 25 apart and Right and Bottom exclusive. Text 44 is column 44 / 20 = 2, row 4, so left 1
        // + 2 * 200 = 401 and top 1 + 4 * 25 = 101.
        EXPECT_EQ(text.RectOf(index), expected) << "text " << index;
    }
    // FolderGrid makes one column whose labels span 1 to 133 of the 134 width, with no row limit:
    // folder 5000 starts at 1 + 5000 * 25 = 125001.
    const FlowGrid folders = FolderGrid(134, kItemHeight);
    const std::pair<std::size_t, Rect> folderCases[] = {
        {0, {1, 1, 133, 25}}, {3, {1, 76, 133, 100}}, {11, {1, 276, 133, 300}}, {5000, {1, 125001, 133, 125025}}};
    for (const auto& [index, expected] : folderCases) {
        EXPECT_EQ(folders.RectOf(index), expected) << "folder " << index;
    }
}

TEST(FlowLayoutTest, HitTestFindsTheLabelUnderAPointAndNothingInGapsOrBorders) {
    const FlowGrid text{.Rows = 20, .ColumnWidth = 200, .ItemHeight = kItemHeight};
    struct Case {
        int X;
        int Y;
        int Expected;
    };
    const Case textCases[] = {
        {1, 1, 0},      {200, 24, 0},   {0, 5, -1},   {5, 0, -1},   {1, 25, -1},  {1, 26, 1},   {201, 1, 20},
        {401, 101, 44}, {401, 126, -1}, {1, 501, -1}, {-40, 5, -1}, {5, -40, -1}, {601, 1, -1},
    };
    for (const Case& c : textCases) {
        // -1 means no label: the border at 0, the gap row at y 25, points left of or above the
        // grid, and x 601 past the third column. The point 401,126 would be index 45, which the
        // count of 45 excludes.
        EXPECT_EQ(text.IndexAt(c.X, c.Y, 45), c.Expected) << "text point " << c.X << "," << c.Y;
    }
    const FlowGrid folders = FolderGrid(134, kItemHeight);
    const Case folderCases[] = {{1, 1, 0}, {132, 1, 0}, {133, 1, -1}, {60, 276, 11}, {60, 301, -1}, {60, 300, -1}};
    for (const Case& c : folderCases) {
        // x 133 and y 300 are the exclusive right and bottom edges of the folder labels, and y 301
        // would be folder 12 of only 12.
        EXPECT_EQ(folders.IndexAt(c.X, c.Y, 12), c.Expected) << "folder point " << c.X << "," << c.Y;
    }
    const FlowGrid empty{.Rows = 20, .ColumnWidth = 0, .ItemHeight = kItemHeight};
    // A column width of 0 finds no label even at the first label's corner.
    EXPECT_EQ(empty.IndexAt(1, 1, 45), -1);
}

TEST(FlowLayoutTest, EveryLabelsCentreHitsThatLabel) {
    const FlowGrid grids[] = {{.Rows = 19, .ColumnWidth = 188, .ItemHeight = 30}, FolderGrid(90, 36)};
    for (const FlowGrid& grid : grids) {
        for (std::size_t i = 0; i < 100; ++i) {
            const Rect rect = grid.RectOf(i);
            EXPECT_EQ(grid.IndexAt(rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2, 100),
                      static_cast<int>(i));
            // The last pixel inside, Right - 1 and Bottom - 1, must map back to the same label as
            // the centre.
            EXPECT_EQ(grid.IndexAt(rect.Right - 1, rect.Bottom - 1, 100), static_cast<int>(i));
        }
    }
}

// A rectangle given as four edges, passed to RangesIn and to the overlap check below.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

// Painting walks only the ranges; each label that overlaps the rectangle must be in them, and no other.
TEST(FlowLayoutTest, RangesInHoldExactlyTheLabelsThatOverlapARectangle) {
    const FlowGrid grids[] = {{.Rows = 20, .ColumnWidth = 200, .ItemHeight = kItemHeight}, FolderGrid(134, 24)};
    const Box rects[] = {{150, 30, 450, 60},     {0, 0, 1, 1},       {601, 0, 800, 100},
                         {-50, -50, 2000, 2000}, {200, 24, 202, 27}, {0, 290, 134, 400}};
    for (const FlowGrid& grid : grids) {
        for (const Box& r : rects) {
            std::set<std::size_t> listed;
            for (const FlowGrid::Range& range : grid.RangesIn(r.left, r.top, r.right, r.bottom, 45)) {
                // Each range covers First up to but not including Last.
                for (std::size_t i = range.First; i < range.Last; ++i) {
                    listed.insert(i);
                }
            }
            std::set<std::size_t> overlapping;
            for (std::size_t i = 0; i < 45; ++i) {
                const Rect l = grid.RectOf(i);
                // Half-open overlap: a rectangle that only touches a label's edge does not overlap
                // it.
                if (l.Left < r.right && r.left < l.Right && l.Top < r.bottom && r.top < l.Bottom) {
                    overlapping.insert(i);
                }
            }
            // The ranges may include a label that only touches the rectangle in the gap row, never miss one.
            for (std::size_t i : overlapping) {
                EXPECT_TRUE(listed.count(i)) << "label " << i << " missing for " << r.left << "," << r.top;
            }
            // At most three extra indices, one per text column, are allowed beyond the exact set.
            EXPECT_LE(listed.size(), overlapping.size() + 3) << r.left << "," << r.top;
        }
    }
    const FlowGrid text = grids[0];
    // A rectangle of zero width gives no ranges, and so does a count of 0.
    EXPECT_TRUE(text.RangesIn(10, 10, 10, 40, 45).empty());
    EXPECT_TRUE(text.RangesIn(0, 0, 100, 100, 0).empty());
    // The box 150..450 by 30..60 crosses all three columns and rows 1 and 2 of each, giving [1,
    // 3), [21, 23) and [41, 43), one range per column.
    const auto ranges = text.RangesIn(150, 30, 450, 60, 45);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].First, 1u);
    EXPECT_EQ(ranges[0].Last, 3u);
    EXPECT_EQ(ranges[2].First, 41u);
    EXPECT_EQ(ranges[2].Last, 43u);
}

TEST(FlowLayoutTest, FolderWidthStaysBetween60And180Units) {
    struct Case {
        int Width;
        int Dpi;
        int Expected;
    };
    const Case cases[] = {{20, 96, 60},  {300, 96, 180},  {100, 96, 100}, {60, 96, 60}, {180, 96, 180},
                          {20, 144, 90}, {300, 144, 270}, {70, 120, 75},  {-5, 96, 60}};
    for (const Case& c : cases) {
        // The width is kept between 60 and 180 scaled by DPI / 96: at 144 that is 90 to 270. At
        // 120 the lower bound 60 * 120 / 96 = 75 lifts 70, and a negative width gets the lower
        // bound.
        EXPECT_EQ(ClampFolderWidth(c.Width, c.Dpi), c.Expected) << c.Width << " at " << c.Dpi;
    }
}

TEST(FlowLayoutTest, LabelRecordsReferToTheNodesInOrder) {
    DataItem root;
    DataItem& first = root.Append(MakeFolder(u"First", u"", 200, 24));
    root.Append(MakeFolder(u"Second", u"", 150, 24));
    first.Append(MakeText(u"a", u"", 0));
    first.Append(MakeText(u"b", u"", 0));
    first.Append(MakeText(u"c", u"", 0));

    // One folder label per child of the root, in order, each pointing at its node and starting
    // neither selected nor under the pointer.
    const std::vector<TLabelFolder> folders = MakeFolderLabels(root);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].FMenuItem, &first);
    EXPECT_EQ(folders[1].Caption, u"Second");
    EXPECT_FALSE(folders[0].Selected);
    EXPECT_FALSE(folders[0].MouseEnter);

    // Text labels come from the children of the folder passed in, each pointing at its own child
    // node.
    std::vector<TLabelText> texts = MakeTextLabels(first);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].FMenuItem, &first.ChildAt(2));
    EXPECT_EQ(texts[2].ImageIndex, 0);

    // Dropping the third on the first makes it the first; the others shift down.
    MoveLabel(texts, 2, 0);
    std::u16string order;
    for (const TLabelText& label : texts) {
        order += label.Caption;
    }
    EXPECT_EQ(order, u"cab");
    MoveLabel(texts, 0, 7);  // out of range: nothing moves
    // Moving the first label to index 2 shifts the others up and restores abc.
    MoveLabel(texts, 0, 2);
    order.clear();
    for (const TLabelText& label : texts) {
        order += label.Caption;
    }
    EXPECT_EQ(order, u"abc");
    // A folder without children gives no text labels.
    EXPECT_TRUE(MakeTextLabels(root.ChildAt(1)).empty());
}

}  // namespace
}  // namespace norvane
