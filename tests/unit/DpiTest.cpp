// Tests for the conversions between 96-DPI units and pixels: rounding of halves, a density the system failed to
// report, saturation, and that a stored size survives the trip through pixels.
#include "core/Dpi.h"

#include <algorithm>

#include <limits>

#include <gtest/gtest.h>

namespace norvane {
namespace {

struct DpiCase {
    int Value;
    int Dpi;
    int Expected;
};

constexpr DpiCase kPixelCases[] = {
    {700, 96, 700},
    {700, 144, 1050},
    {128, 144, 192},
    {1, 144, 2},  // 1.5
    {3, 144, 4},  // 4.5 goes to the even neighbour
    {5, 144, 8},  // 7.5
    {-3, 144, -4},
    {-1, 144, -2},
    {100, 108, 112},  // 112.5
    {5, 120, 6},      // 6.25
    {0, 144, 0},
    {700, 0, 700},  // unknown density counts as 96
    {700, -144, 700},
    {std::numeric_limits<int>::max(), 192, std::numeric_limits<int>::max()},
    {std::numeric_limits<int>::min(), 192, std::numeric_limits<int>::min()},
};

constexpr DpiCase kUnitCases[] = {
    {1050, 144, 700},
    {192, 144, 128},
    {1, 144, 1},  // 0.67
    {3, 192, 2},  // 1.5
    {5, 192, 2},  // 2.5 goes to the even neighbour
    {-5, 192, -2},
    {7, 192, 4},  // 3.5
    {1, 48, 2},
    {1820, 96, 1820},
    {700, 0, 700},
    {700, -1, 700},
    {std::numeric_limits<int>::max(), 48, std::numeric_limits<int>::max()},
};

TEST(DpiTest, PixelsFromUnits) {
    for (const DpiCase& c : kPixelCases) {
        EXPECT_EQ(PixelsFromUnits(c.Value, c.Dpi), c.Expected) << c.Value << " units at " << c.Dpi << " DPI";
    }
}

TEST(DpiTest, UnitsFromPixels) {
    for (const DpiCase& c : kUnitCases) {
        EXPECT_EQ(UnitsFromPixels(c.Value, c.Dpi), c.Expected) << c.Value << " pixels at " << c.Dpi << " DPI";
    }
}

// At 96 DPI or more every pixel is at most one unit, so writing a window back stores what was read.
TEST(DpiTest, UnitsSurviveTheTripThroughPixels) {
    for (const int dpi : {96, 108, 120, 144, 168, 192, 240, 288, 480}) {
        for (int units = -3000; units <= 3000; ++units) {
            ASSERT_EQ(UnitsFromPixels(PixelsFromUnits(units, dpi), dpi), units) << units << " units at " << dpi;
        }
    }
}

// A window taller than the screen at a high density shrinks to the largest size that fits, never grows.
TEST(DpiTest, UnitsFittingPixels) {
    struct Case {
        int Units;
        int Pixels;
        int Dpi;
        int Expected;
    };
    const Case cases[] = {
        {852, 1040, 96, 852},   // fits at 96 DPI: unchanged
        {852, 1040, 144, 693},  // 693 units are 1039.5 -> 1040 pixels (halves to even); 694 would be 1041
        {852, 1040, 192, 520}, {1042, 1920, 192, 960}, {852, 0, 144, 0}, {852, -20, 144, 0}, {0, 500, 144, 0},
    };
    for (const Case& c : cases) {
        const int fitting = UnitsFittingPixels(c.Units, c.Pixels, c.Dpi);
        EXPECT_EQ(fitting, c.Expected) << c.Units << " units in " << c.Pixels << " pixels at " << c.Dpi;
        EXPECT_LE(PixelsFromUnits(fitting, c.Dpi), std::max(c.Pixels, 0));
    }
}

}  // namespace
}  // namespace norvane
