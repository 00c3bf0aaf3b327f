// The on-screen keyboard of the keystroke dialog.
#include "core/KeyboardLayout.h"

#include <initializer_list>
#include <vector>

namespace norvane {
namespace {

// Width of an ordinary key in layout units; Cap falls back to it when no width is given.
constexpr int kKey = 40;
// The main block ends at this x on every row. In row 1, thirteen 40-unit keys plus an 80-unit
// Backspace give 520 + 80 = 600, and rows 2 to 5 also sum to 600.
constexpr int kMainWidth = 600;
// The navigation block starts 10 units right of the main block, at 610, and is three kNavKey
// columns wide.
constexpr int kNavLeft = kMainWidth + 10;
constexpr int kNavKey = 84;
// The numeric pad starts at 610 + 3 * 84 + 10 = 872. Its four 40-unit columns end at 1032, which
// is kKeyboardWidth.
constexpr int kPadLeft = kNavLeft + 3 * kNavKey + 10;

struct Cap {
    std::u16string_view Caption;
    std::uint8_t VirtualKey;
    int Width = kKey;
    int Rows = 1;
};

class Builder {
  public:
    // Keys side by side from left.
    void Group(int row, int left, std::initializer_list<Cap> caps) {
        for (const Cap& cap : caps) {
            keys.push_back(KeyboardKey{cap.Caption, cap.VirtualKey, row, left, cap.Width, cap.Rows});
            left += cap.Width;
        }
    }
    std::vector<KeyboardKey> keys;
};

std::vector<KeyboardKey> BuildKeys() {
    Builder b;
    // The function keys sit in three blocks of four with gaps before them: F1 at 80, F5 at 6 * 40
    // + 20 = 260 and F9 at 440. F12 therefore ends at 600, flush with the main block.
    b.Group(0, 0, {{u"Esc", 27}});
    b.Group(0, 2 * kKey, {{u"F1", 112}, {u"F2", 113}, {u"F3", 114}, {u"F4", 115}});
    b.Group(0, 6 * kKey + 20, {{u"F5", 116}, {u"F6", 117}, {u"F7", 118}, {u"F8", 119}});
    b.Group(0, 11 * kKey, {{u"F9", 120}, {u"F10", 121}, {u"F11", 122}, {u"F12", 123}});
    b.Group(0, kNavLeft,
            {{u"Print Screen / Sys Rq", 44, kNavKey}, {u"Scroll Lock", 145, kNavKey}, {u"Pause / Break", 19, kNavKey}});

    b.Group(1, 0,
            {{u"`", 192},
             {u"1", 49},
             {u"2", 50},
             {u"3", 51},
             {u"4", 52},
             {u"5", 53},
             {u"6", 54},
             {u"7", 55},
             {u"8", 56},
             {u"9", 57},
             {u"0", 48},
             {u"-", 189},
             {u"=", 187},
             {u"Backspace", 8, 2 * kKey}});
    b.Group(1, kNavLeft, {{u"Insert", 45, kNavKey}, {u"Home", 36, kNavKey}, {u"PgUp", 33, kNavKey}});
    b.Group(1, kPadLeft, {{u"Num", 144}, {u"/", 111}, {u"*", 106}, {u"-", 109}});

    b.Group(2, 0,
            {{u"Tab", 9, 60},
             {u"Q", 81},
             {u"W", 87},
             {u"E", 69},
             {u"R", 82},
             {u"T", 84},
             {u"Y", 89},
             {u"U", 85},
             {u"I", 73},
             {u"O", 79},
             {u"P", 80},
             {u"[", 219},
             {u"]", 221},
             {u"\\", 220, 60}});
    b.Group(2, kNavLeft, {{u"Delete", 46, kNavKey}, {u"End", 35, kNavKey}, {u"PgDn", 34, kNavKey}});
    // The pad's "+" spans rows 2 and 3, so the pad group of row 3 holds only three keys and leaves
    // the fourth column to it.
    b.Group(2, kPadLeft, {{u"7", 103}, {u"8", 104}, {u"9", 105}, {u"+", 107, kKey, 2}});

    b.Group(3, 0,
            {{u"Caps Lock", 20, 72},
             {u"A", 65},
             {u"S", 83},
             {u"D", 68},
             {u"F", 70},
             {u"G", 71},
             {u"H", 72},
             {u"J", 74},
             {u"K", 75},
             {u"L", 76},
             {u";", 186},
             {u"'", 222},
             {u"Enter", 13, 88}});
    b.Group(3, kPadLeft, {{u"4", 100}, {u"5", 101}, {u"6", 102}});

    // Both Shift keys carry code 16, as both Ctrl keys carry 17, both Alt keys 18 and both Enter
    // keys 13. The two Win keys have different codes.
    b.Group(4, 0,
            {{u"Shift", 16, 92},
             {u"Z", 90},
             {u"X", 88},
             {u"C", 67},
             {u"V", 86},
             {u"B", 66},
             {u"N", 78},
             {u"M", 77},
             {u",", 188},
             {u".", 190},
             {u"/", 191},
             {u"Shift", 16, 108}});
    // Row 4 holds only the up arrow, one kNavKey in at 694, above the down arrow of row 5. The
    // navigation block is empty in row 3.
    b.Group(4, kNavLeft + kNavKey, {{u"\u2191", 38, kNavKey}});
    // The pad's Enter spans rows 4 and 5 at x 992. In row 5 the 80-wide "0" and the "." end at 952
    // + 40 = 992, under it.
    b.Group(4, kPadLeft, {{u"1", 97}, {u"2", 98}, {u"3", 99}, {u"Enter", 13, kKey, 2}});

    b.Group(5, 0,
            {{u"Ctrl", 17, 60},
             {u"Win", 91, 50},
             {u"Alt", 18, 50},
             {u"Space", 32, 240},
             {u"Alt", 18, 50},
             {u"Win", 92, 50},
             {u"App", 93, 50},
             {u"Ctrl", 17, 50}});
    b.Group(5, kNavLeft, {{u"\u2190", 37, kNavKey}, {u"\u2193", 40, kNavKey}, {u"\u2192", 39, kNavKey}});
    b.Group(5, kPadLeft, {{u"0", 96, 2 * kKey}, {u".", 110}});
    return b.keys;
}

}  // namespace

std::span<const KeyboardKey> KeyboardKeys() {
    // Built on the first call and kept for the rest of the program, so the returned span stays
    // valid. Its captions view string literals, which live as long.
    static const std::vector<KeyboardKey> keys = BuildKeys();
    return keys;
}

}  // namespace norvane
