// The on-screen keyboard of the keystroke dialog: every key's caption, virtual-key code and place.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace norvane {

// Places are 96-DPI units: Left and Width across the keyboard, Row 0 to 5 from the top, Rows the number of rows the
// key spans (the numeric pad's "+" and "Enter" span two).
struct KeyboardKey {
    std::u16string_view Caption;
    std::uint8_t VirtualKey;
    int Row;
    int Left;
    int Width;
    int Rows = 1;
};

inline constexpr int kKeyboardRows = 6;
inline constexpr int kKeyboardKeyHeight = 36;
// The function key row stands apart from the rest, as on a keyboard.
inline constexpr int kKeyboardRowGap = 8;
inline constexpr int kKeyboardWidth = 1032;
inline constexpr int kKeyboardHeight = kKeyboardRows * kKeyboardKeyHeight + kKeyboardRowGap;

// Left to right within a row, rows from the top. Captions repeat (the numeric pad's digits, both Shift, Ctrl, Alt
// and Enter keys): the code tells them apart.
std::span<const KeyboardKey> KeyboardKeys();

// The top of a row in units.
constexpr int KeyboardRowTop(int row) {
    return row * kKeyboardKeyHeight + (row > 0 ? kKeyboardRowGap : 0);
}

}  // namespace norvane
