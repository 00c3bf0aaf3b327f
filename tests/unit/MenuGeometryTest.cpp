// The menu window's arithmetic: metrics per density, row stacking and size, the placement of the top menu and of
// submenus, and where a row's parts are drawn.
#include "core/MenuGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvane {
namespace {

struct MetricsCase {
    int Ppi;
    int StartupDpi;
    MenuMetrics Expected;
    int ImageSize;
};

TEST(MenuMetrics, ScaleWithTheMonitorHalvesToEven) {
    const MetricsCase cases[] = {
        {96, 96, {120, 24, 11, 9}, 20},
        {120, 96, {150, 30, 14, 11}, 25},  // 13.75, 11.25
        {144, 96, {180, 36, 16, 14}, 30},  // 16.5 and 13.5 to the even neighbour
        {168, 96, {210, 42, 19, 16}, 35},  // 19.25, 15.75
        {192, 96, {240, 48, 22, 18}, 40},
        {144, 144, {180, 36, 16, 9}, 30},  // the font follows the ratio to the start-up density only
        {96, 144, {120, 24, 11, 6}, 20},
        {0, 96, {120, 24, 11, 9}, 20},  // an unknown density counts as 96
        {96, 0, {120, 24, 11, 9}, 20},
    };
    for (const MetricsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Ppi << " / " << c.StartupDpi);
        const MenuMetrics metrics = MenuMetricsFor(c.Ppi, c.StartupDpi);
        EXPECT_EQ(metrics, c.Expected);
        EXPECT_EQ(MenuImageSize(metrics), c.ImageSize);
    }
    EXPECT_EQ(MenuMetrics{}, MenuMetricsFor(96, 96)) << "the values before the first load";
}

TEST(MenuLayout, StacksRowsFromTwoAndSizesPanelAndFrameAt96) {
    const std::vector<MenuRowMeasure> rows = {{false, 50}, {false, 80}, {true, 0}, {false, 30}};
    const MenuLayout layout = LayOutMenu(rows, MenuMetricsFor(96, 96), 96, 96);
    const std::vector<Rect> expected = {{2, 2, 158, 26}, {2, 26, 158, 50}, {2, 50, 158, 61}, {2, 61, 158, 85}};
    EXPECT_EQ(layout.Rows, expected);
    EXPECT_EQ(layout.PanelWidth, 160);  // widest text 80 + 3 rows of 24 + 8
    EXPECT_EQ(layout.WindowWidth, 162);
    EXPECT_EQ(layout.PanelHeight, 88);  // rows end at 85, then 3
    EXPECT_EQ(layout.WindowHeight, 90);
}

TEST(MenuLayout, At144RowsAre36SeparatorsAre16AndTextWidthsScaleFromTheStartUpDensity) {
    const std::vector<MenuRowMeasure> rows = {{false, 100}, {true, 0}, {false, 7}};
    const MenuLayout layout = LayOutMenu(rows, MenuMetricsFor(144, 96), 144, 96);
    const std::vector<Rect> expected = {{2, 2, 264, 38}, {2, 38, 264, 54}, {2, 54, 264, 90}};
    EXPECT_EQ(layout.Rows, expected);
    EXPECT_EQ(layout.PanelWidth, 266);  // 100 x 1.5 + 3 x 36 + 8
    EXPECT_EQ(layout.PanelHeight, 93);
    EXPECT_EQ(layout.WindowHeight, 95);

    // Started at 144 and shown at 144: the measured widths are already right.
    EXPECT_EQ(LayOutMenu(rows, MenuMetricsFor(144, 144), 144, 144).PanelWidth, 100 + 108 + 8);
}

TEST(MenuLayout, ScaledTextWidthRoundsHalfToEven) {
    const MenuMetrics metrics = MenuMetricsFor(144, 96);
    const int extra = 3 * 36 + 8;
    const std::vector<MenuRowMeasure> three = {{false, 3}};
    const std::vector<MenuRowMeasure> five = {{false, 5}};
    EXPECT_EQ(LayOutMenu(three, metrics, 144, 96).PanelWidth, 4 + extra);  // 4.5
    EXPECT_EQ(LayOutMenu(five, metrics, 144, 96).PanelWidth, 8 + extra);   // 7.5
}

TEST(MenuLayout, EmptyLevelStillMakesAWindow) {
    const MenuLayout layout = LayOutMenu({}, MenuMetrics{}, 96, 96);
    EXPECT_TRUE(layout.Rows.empty());
    EXPECT_EQ(layout.PanelWidth, 80);
    EXPECT_EQ(layout.PanelHeight, 5);
    EXPECT_EQ(layout.WindowWidth, 82);
    EXPECT_EQ(layout.WindowHeight, 7);
}

struct TopCase {
    Point At;
    Point Expected;
    const char* What;
};

TEST(TopMenuPlacement, FlipsLeftAndUpWhenTheWindowWouldReachTheScreenEdge) {
    // A 162 x 90 window on a 1920 x 1080 primary screen.
    const TopCase cases[] = {
        {{100, 100}, {100, 100}, "room everywhere"},
        {{1900, 1050}, {1738, 960}, "near the bottom-right corner: above and to the left"},
        {{1758, 100}, {1596, 100}, "touching the right edge counts as no room"},
        {{1757, 100}, {1757, 100}, "one pixel short of the edge"},
        {{100, 990}, {100, 900}, "touching the bottom edge counts as no room"},
        {{100, 989}, {100, 989}, "one pixel short of the bottom"},
        {{50, 1050}, {50, 960}, "near the bottom-left corner: above only"},
    };
    for (const TopCase& c : cases) {
        EXPECT_EQ(PlaceTopMenu(c.At, 162, 90, 1920, 1080), c.Expected) << c.What;
    }
}

struct SubCase {
    const char* What;
    int ParentLeft;
    bool ParentShowsAtRight;
    int RowTop;
    int ScreenWidth;
    SubMenuPlacement Expected;
};

TEST(SubMenuPlacement, FollowsTheParentsSideAndSwitchesWhenThereIsNoRoom) {
    // Parent client width 160, submenu client width 150 and window height 90, a 24-pixel row.
    const SubCase cases[] = {
        {"right, room", 100, true, 150, 1920, {258, 147, true}},
        {"right, no room: left, and its own submenus open left", 1700, true, 150, 1920, {1552, 147, false}},
        {"right, ending exactly at the edge counts as no room", 1612, true, 150, 1920, {1464, 147, false}},
        {"right, one pixel short of the edge", 1611, true, 150, 1920, {1769, 147, true}},
        {"right, no room on either side: raised to 0", 50, true, 150, 300, {0, 147, false}},
        {"left, room: stays left", 500, false, 150, 1920, {352, 147, false}},
        {"left, reaching exactly 0 still fits", 148, false, 150, 1920, {0, 147, false}},
        {"left, no room: right, and its own submenus open right", 100, false, 150, 1920, {258, 147, true}},
        {"left, no room on either side: against the right edge", 50, false, 150, 300, {150, 147, true}},
        {"low row: bottom-aligned with the row", 100, true, 1000, 1920, {258, 937, true}},
        {"bottom reaching the screen's edge counts as no room", 100, true, 993, 1920, {258, 930, true}},
        {"bottom one pixel short of the edge", 100, true, 992, 1920, {258, 989, true}},
    };
    for (const SubCase& c : cases) {
        const SubMenuRequest request{.RowTopLeft = {c.ParentLeft + 2, c.RowTop},
                                     .RowHeight = 24,
                                     .ParentLeft = c.ParentLeft,
                                     .ParentClientWidth = 160,
                                     .ParentShowsAtRight = c.ParentShowsAtRight,
                                     .SubWindowHeight = 90,
                                     .SubClientWidth = 150,
                                     .ScreenWidth = c.ScreenWidth,
                                     .ScreenHeight = 1080};
        EXPECT_EQ(PlaceSubMenu(request), c.Expected) << c.What;
    }
}

TEST(SubMenuPlacement, ChainThatMetTheRightEdgeKeepsOpeningLeft) {
    SubMenuRequest request{.RowTopLeft = {1702, 200},
                           .RowHeight = 24,
                           .ParentLeft = 1700,
                           .ParentClientWidth = 160,
                           .ParentShowsAtRight = true,
                           .SubWindowHeight = 90,
                           .SubClientWidth = 150,
                           .ScreenWidth = 1920,
                           .ScreenHeight = 1080};
    const SubMenuPlacement first = PlaceSubMenu(request);
    ASSERT_FALSE(first.ShowSubMenuAtRight);

    // The submenu's own submenu, from its third row; it has plenty of room on the right of the first submenu
    // (which lies left of the parent), yet keeps to the left.
    request.ParentLeft = first.Left;
    request.ParentClientWidth = 150;
    request.ParentShowsAtRight = first.ShowSubMenuAtRight;
    request.RowTopLeft = {first.Left + 2, first.Top + 2 + 48};
    const SubMenuPlacement second = PlaceSubMenu(request);
    EXPECT_EQ(second.Left, first.Left - 150 + 2);
    EXPECT_FALSE(second.ShowSubMenuAtRight);
}

TEST(MenuRowParts, CentreTheImagesInTheRowHeightAndLeaveTheTextBetweenThem) {
    // At 96: a 156-pixel row, 20-pixel images.
    EXPECT_EQ(MenuRowPartsFor(156, 24, 24, 20), (MenuRowParts{2, 2, 134, 24, 134, 24, 154, 12}));
    // At 120: (30 - 25) / 2 truncates to 2; a 14-pixel separator has its line at 7, an 11-pixel one at 5.
    const MenuRowParts at120 = MenuRowPartsFor(200, 14, 30, 25);
    EXPECT_EQ(at120.ImageLeft, 2);
    EXPECT_EQ(at120.ArrowLeft, 200 - 30 + 2);
    EXPECT_EQ(at120.TextRight, 200 - 27);
    EXPECT_EQ(at120.LineY, 7);
    EXPECT_EQ(MenuRowPartsFor(200, 11, 24, 20).LineY, 5);
    // At 144: 30-pixel images in 36-pixel rows, the separator's line in the middle of its 16 pixels.
    const MenuRowParts at144 = MenuRowPartsFor(262, 16, 36, 30);
    EXPECT_EQ(at144.ImageTop, 3);
    EXPECT_EQ(at144.TextLeft, 36);
    EXPECT_EQ(at144.LineY, 8);
}

}  // namespace
}  // namespace norvane
