// Tests for the keystroke dialog's keyboard: the captions and codes of the rows, the keys that repeat, and that no
// two keys overlap.
#include "core/KeyboardLayout.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace norvane {
namespace {

// Keys are returned in KeyboardKeys order. A key that spans several rows appears only under the
// row it starts on.
std::vector<const KeyboardKey*> Row(int row) {
    std::vector<const KeyboardKey*> keys;
    for (const KeyboardKey& key : KeyboardKeys()) {
        if (key.Row == row) {
            keys.push_back(&key);
        }
    }
    return keys;
}

TEST(KeyboardLayoutTest, EveryRowHoldsItsKeysInOrder) {
    // Each row lists its virtual key codes from left to right. Codes 13, 16, 17 and 18 appear
    // twice because two keys share each of them.
    const std::vector<std::vector<int>> codes = {
        {27, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 44, 145, 19},
        {192, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 187, 8, 45, 36, 33, 144, 111, 106, 109},
        {9, 81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 219, 221, 220, 46, 35, 34, 103, 104, 105, 107},
        {20, 65, 83, 68, 70, 71, 72, 74, 75, 76, 186, 222, 13, 100, 101, 102},
        {16, 90, 88, 67, 86, 66, 78, 77, 188, 190, 191, 16, 38, 97, 98, 99, 13},
        {17, 91, 18, 32, 18, 92, 93, 17, 37, 40, 39, 96, 110},
    };
    for (int row = 0; row < kKeyboardRows; ++row) {
        std::vector<int> actual;
        for (const KeyboardKey* key : Row(row)) {
            actual.push_back(key->VirtualKey);
        }
        EXPECT_EQ(actual, codes[static_cast<std::size_t>(row)]) << "row " << row + 1;
    }
}

TEST(KeyboardLayoutTest, CaptionsAreTheKeyNames) {
    const std::map<int, std::u16string> captions = {{44, u"Print Screen / Sys Rq"},
                                                    {19, u"Pause / Break"},
                                                    {192, u"`"},
                                                    {220, u"\\"},
                                                    {8, u"Backspace"},
                                                    {144, u"Num"},
                                                    {20, u"Caps Lock"},
                                                    {93, u"App"},
                                                    {38, u"\u2191"},
                                                    {37, u"\u2190"},
                                                    {40, u"\u2193"},
                                                    {39, u"\u2192"},
                                                    {32, u"Space"}};
    // Only keys whose code appears in the map are checked; the map places no constraint on other
    // captions.
    for (const KeyboardKey& key : KeyboardKeys()) {
        const auto found = captions.find(key.VirtualKey);
        if (found != captions.end()) {
            EXPECT_EQ(key.Caption, found->second) << int{key.VirtualKey};
        }
    }
}

TEST(KeyboardLayoutTest, TheNumericPadSharesCaptionsButNotCodes) {
    // Captions are matched across all keys, so each list holds codes in KeyboardKeys order. For
    // example, "1" is 49 on the main row and 97 on the pad, while "*" and "+" occur only once.
    const std::map<std::u16string, std::vector<int>> shared = {
        {u"1", {49, 97}},   {u"0", {48, 96}},     {u"/", {111, 191}},   {u"-", {189, 109}},  {u".", {190, 110}},
        {u"*", {106}},      {u"+", {107}},        {u"Shift", {16, 16}}, {u"Ctrl", {17, 17}}, {u"Alt", {18, 18}},
        {u"Win", {91, 92}}, {u"Enter", {13, 13}}, {u"9", {57, 105}},
    };
    for (const auto& [caption, codes] : shared) {
        std::vector<int> actual;
        for (const KeyboardKey& key : KeyboardKeys()) {
            if (key.Caption == caption) {
                actual.push_back(key.VirtualKey);
            }
        }
        EXPECT_EQ(actual, codes) << std::string(caption.begin(), caption.end());
    }
}

TEST(KeyboardLayoutTest, KeysStayInsideTheKeyboardAndNeverOverlap) {
    // Each key is a rectangle Width columns wide from Left and Rows rows tall from Row. Every pair
    // is compared, and two keys overlap only when both their row ranges and their column ranges
    // meet.
    const auto keys = KeyboardKeys();
    int right = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const KeyboardKey& a = keys[i];
        EXPECT_GE(a.Left, 0);
        EXPECT_LE(a.Left + a.Width, kKeyboardWidth);
        EXPECT_LE(a.Row + a.Rows, kKeyboardRows);
        right = std::max(right, a.Left + a.Width);
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            const KeyboardKey& b = keys[j];
            const bool rowsMeet = a.Row < b.Row + b.Rows && b.Row < a.Row + a.Rows;
            const bool columnsMeet = a.Left < b.Left + b.Width && b.Left < a.Left + a.Width;
            EXPECT_FALSE(rowsMeet && columnsMeet) << int{a.VirtualKey} << " and " << int{b.VirtualKey};
        }
    }
    // The dialog is sized to the keyboard: no room is left over at the right.
    EXPECT_EQ(right, kKeyboardWidth);
}

}  // namespace
}  // namespace norvane
