// Points, sizes and rectangles in pixels or 96-DPI units, shared by the core's layout arithmetic and the window kit.
#pragma once

namespace norvane {

struct Point {
    int X = 0;
    int Y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    bool operator==(const Size&) const = default;
};

// Left and top inside, right and bottom just outside, as the system's rectangles are.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr Rect FromBox(int left, int top, int width, int height) {
        return Rect{left, top, left + width, top + height};
    }
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool Contains(Point point) const {
        return point.X >= Left && point.X < Right && point.Y >= Top && point.Y < Bottom;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace norvane
