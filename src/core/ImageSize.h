// The square image size that goes with a row height: menus and labels pick their image lists by it.
#pragma once

namespace norvane {

// At most 24 → 20, at most 30 → 25, at most 36 → 30, at most 42 → 35, above → 40 pixels.
constexpr int ImageSizeForRowHeight(int rowHeight) {
    if (rowHeight <= 24) {
        return 20;
    }
    if (rowHeight <= 30) {
        return 25;
    }
    if (rowHeight <= 36) {
        return 30;
    }
    if (rowHeight <= 42) {
        return 35;
    }
    return 40;
}

}  // namespace norvane
