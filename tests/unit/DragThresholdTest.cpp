// Tests for BeyondDragThreshold: either axis alone passes it, in both directions, and the edge stays inside.
#include "core/DragThreshold.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

struct ThresholdCase {
    int Dx;
    int Dy;
    int LimitX;
    int LimitY;
    bool Beyond;
};

constexpr ThresholdCase kCases[] = {
    {0, 0, 5, 5, false}, {5, 5, 5, 5, false}, {-5, -5, 5, 5, false}, {6, 0, 5, 5, true},
    {-6, 0, 5, 5, true}, {0, 6, 5, 5, true},  {0, -6, 5, 5, true},   {4, 3, 4, 2, true},
    {4, 2, 4, 2, false}, {1, 0, 0, 0, true},  {0, 0, 0, 0, false},   {-3, 9, 3, 10, false},
};

TEST(DragThreshold, EitherAxisPassesItAndTheEdgeStaysInside) {
    for (const ThresholdCase& c : kCases) {
        EXPECT_EQ(BeyondDragThreshold(c.Dx, c.Dy, c.LimitX, c.LimitY), c.Beyond)
            << c.Dx << "," << c.Dy << " within " << c.LimitX << "x" << c.LimitY;
    }
}

}  // namespace
}  // namespace norvane
