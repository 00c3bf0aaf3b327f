// Hotkey texts and shortcut codes both ways.
#include "core/ShortCut.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

// A hotkey text and its shortcut code: Shift 0x2000, Ctrl 0x4000 and Alt 0x8000 over the virtual
// key in the low byte, so Ctrl+Shift+A is 0x6041.
struct TextCode {
    std::u16string_view text;
    std::uint16_t code;
};

TEST(ShortCutTest, TextToShortCutParsesPrefixesAndKeyNames) {
    // Prefixes and key names ignore case and may come in any order, but only F1 to F12 and single
    // characters are keys; surrounding spaces, unknown prefixes or a missing key give 0.
    const TextCode cases[] = {
        {u"F1", 0x0070},
        {u"F12", 0x007B},
        {u"Ctrl+F1", 0x4070},
        {u"Shift+F12", 0x207B},
        {u"Ctrl+A", 0x4041},
        {u"Ctrl+0", 0x4030},
        {u"ctrl+z", 0x405A},
        {u"SHIFT+f3", 0x2072},
        {u"Alt+F1", 0x8070},
        {u"Ctrl+Shift+A", 0x6041},
        {u"Shift+Ctrl+Alt+9", 0xE039},
        {u"None", 0},
        {u"", 0},
        {u"Ctrl+", 0},
        {u"F13", 0},
        {u"F0", 0},
        {u"F01", 0},
        {u"Ctrl+AB", 0},
        {u"Win+F1", 0},
        {u" F1", 0},
        {u"F1 ", 0},
        {u"é", 0},
    };
    for (const TextCode& c : cases) {
        EXPECT_EQ(TextToShortCut(c.text), c.code) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(ShortCutTest, ShortCutToTextWritesPrefixesInFixedOrder) {
    // Whatever bits are set, prefixes are written Shift, Ctrl, Alt, and code 0 gives an empty text
    // rather than "None".
    const TextCode cases[] = {
        {u"F1", 0x0070},     {u"F10", 0x0079},    {u"Ctrl+F1", 0x4070},          {u"Shift+F12", 0x207B},
        {u"Ctrl+A", 0x4041}, {u"Ctrl+0", 0x4030}, {u"Shift+Ctrl+Alt+Z", 0xE05A}, {u"", 0},
    };
    for (const TextCode& c : cases) {
        EXPECT_EQ(ShortCutToText(c.code), c.text);
        if (c.code != 0) {
            // Each non-zero code turned to text and parsed again must give back the same code.
            EXPECT_EQ(TextToShortCut(ShortCutToText(c.code)), c.code);
        }
    }
}

TEST(ShortCutTest, ModifiersAndKeyOfACode) {
    EXPECT_EQ(ShortCutModifiers(0x0070), 0u);
    EXPECT_EQ(ShortCutModifiers(0x4070), kModControl);
    EXPECT_EQ(ShortCutModifiers(0x2070), kModShift);
    EXPECT_EQ(ShortCutModifiers(0xE070), kModShift | kModControl | kModAlt);
    // The virtual key is the low byte without the modifier bits, 0x41 for Ctrl+A.
    EXPECT_EQ(ShortCutVirtualKey(0x4041), 0x41);
}

}  // namespace
}  // namespace norvane
