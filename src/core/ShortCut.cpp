// Hotkey text and shortcut code conversions.
#include "core/ShortCut.h"

#include "core/TextCompare.h"

namespace norvane {
namespace {

// The function keys have consecutive virtual key codes, so F(n) is kVkF1 + n - 1; F5 is 0x74.
constexpr std::uint8_t kVkF1 = 0x70;
constexpr std::uint8_t kVkF12 = 0x7B;

struct Prefix {
    std::u16string_view text;
    std::uint16_t bit;
};
// The order of this array is also the order in which ShortCutToText writes the prefixes.
constexpr Prefix kPrefixes[] = {{u"Shift+", kShortCutShift}, {u"Ctrl+", kShortCutCtrl}, {u"Alt+", kShortCutAlt}};

char16_t UpperAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The virtual key of a key name, 0 when the name is none of ours.
std::uint8_t KeyOfName(std::u16string_view name) {
    // A single letter or digit is its own virtual key: its uppercase ASCII code, so "a" gives
    // 0x41.
    if (name.size() == 1) {
        const char16_t c = UpperAscii(name[0]);
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
            return static_cast<std::uint8_t>(c);
        }
        return 0;
    }
    // This takes "F" followed by one or two digits. Any other unit gives 0, and a number outside
    // 1..12 falls through to 0.
    if ((name.size() == 2 || name.size() == 3) && UpperAscii(name[0]) == u'F') {
        int number = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (name[i] < u'0' || name[i] > u'9') {
                return 0;
            }
            number = number * 10 + (name[i] - u'0');
        }
        // "F01" is not a key name.
        if (name[1] != u'0' && number >= 1 && number <= 12) {
            return static_cast<std::uint8_t>(kVkF1 + number - 1);
        }
    }
    return 0;
}

}  // namespace

std::uint16_t TextToShortCut(std::u16string_view text) {
    std::uint16_t bits = 0;
    // Passes repeat until one strips nothing, so the prefixes may come in any order and may
    // repeat: "alt+Ctrl+Ctrl+F2" sets Alt and Ctrl on F2.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const Prefix& prefix : kPrefixes) {
            if (text.size() >= prefix.text.size() &&
                EqualsIgnoringAsciiCase(text.substr(0, prefix.text.size()), prefix.text)) {
                bits |= prefix.bit;
                text.remove_prefix(prefix.text.size());
                stripped = true;
            }
        }
    }
    const std::uint8_t key = KeyOfName(text);
    // A text without a valid key gives 0 even with modifiers, so "Ctrl+" alone and "Ctrl+F13" both
    // give 0.
    return key == 0 ? 0 : static_cast<std::uint16_t>(bits | key);
}

std::u16string ShortCutToText(std::uint16_t code) {
    if (code == 0) {
        return {};
    }
    std::u16string text;
    for (const Prefix& prefix : kPrefixes) {
        if ((code & prefix.bit) != 0) {
            text += prefix.text;
        }
    }
    const std::uint8_t key = ShortCutVirtualKey(code);
    if (key >= kVkF1 && key <= kVkF12) {
        text += u'F';
        // F10 to F12 write "1" and then the last digit: F12 is number 12, so "F1" then "2".
        const int number = key - kVkF1 + 1;
        if (number >= 10) {
            text += u'1';
        }
        text += static_cast<char16_t>(u'0' + number % 10);
    } else {
        text += static_cast<char16_t>(key);
    }
    return text;
}

// The shortcut bits and the system flags lie in different orders, so each is mapped on its own:
// 0x6000 (Shift and Ctrl) gives 4 | 2 = 6.
unsigned ShortCutModifiers(std::uint16_t code) {
    unsigned modifiers = 0;
    if ((code & kShortCutShift) != 0) {
        modifiers |= kModShift;
    }
    if ((code & kShortCutCtrl) != 0) {
        modifiers |= kModControl;
    }
    if ((code & kShortCutAlt) != 0) {
        modifiers |= kModAlt;
    }
    return modifiers;
}

}  // namespace norvane
