// Tests for RoundHalfEven: ties to the even neighbour, saturation, and independence from the FPU rounding mode.
#include "core/Rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace norvane {
namespace {

// Saturation limits that out-of-range inputs are expected to clamp to.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct RoundCase {
    double Value;
    int Expected;
};

constexpr RoundCase kCases[] = {
    {0.0, 0},
    {-0.0, 0},
    {0.5, 0},
    {1.5, 2},
    {2.5, 2},
    {3.5, 4},
    {-0.5, 0},
    {-1.5, -2},
    {-2.5, -2},
    {-3.5, -4},
    {32767.5, 32768},
    {32766.5, 32766},
    {2184.5, 2184},
    // Just below and above a tie must not be treated as one.
    {0.49999999999999994, 0},
    {2.5000000000000004, 3},
    {-2.5000000000000004, -3},
    {1.2, 1},
    {1.7, 2},
    {-1.2, -1},
    {-1.7, -2},
    {2147483646.5, 2147483646},
    {-2147483647.5, kMin},
    {2147483647.4, kMax},
    {1e12, kMax},
    {-1e12, kMin},
    {std::numeric_limits<double>::infinity(), kMax},
    {-std::numeric_limits<double>::infinity(), kMin},
    {std::numeric_limits<double>::quiet_NaN(), 0},
};

TEST(RoundHalfEvenTest, RoundsTiesToEvenAndSaturates) {
    for (const RoundCase& c : kCases) {
        EXPECT_EQ(RoundHalfEven(c.Value), c.Expected) << "value " << c.Value;
    }
}

// The same cases must give the same results under each of the four standard rounding modes.
TEST(RoundHalfEvenTest, IgnoresTheFloatingPointRoundingMode) {
    // The mode is saved and restored afterwards so that later tests run in the mode they started
    // with.
    const int savedMode = std::fegetround();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const RoundCase& c : kCases) {
            EXPECT_EQ(RoundHalfEven(c.Value), c.Expected) << "value " << c.Value << ", mode " << mode;
        }
    }
    std::fesetround(savedMode);
}

}  // namespace
}  // namespace norvane
