// The drag threshold: how far the pointer must move from where a drag may begin before it does.
#pragma once

namespace norvane {

// Whether a pointer movement of (dx, dy) leaves the rectangle of ±limitX by ±limitY around its start; a movement
// onto the rectangle's edge stays inside.
constexpr bool BeyondDragThreshold(int dx, int dy, int limitX, int limitY) {
    return dx > limitX || -dx > limitX || dy > limitY || -dy > limitY;
}

}  // namespace norvane
