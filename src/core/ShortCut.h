// Hotkey texts ("Ctrl+F5", "Shift+F12", "Ctrl+A") and their 16-bit shortcut codes: the virtual key in the low byte,
// 0x2000 for Shift, 0x4000 for Ctrl, 0x8000 for Alt. The code is the hotkey's identifier with the system, what a text
// node's ShortCut holds and what menus and labels display.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace norvane {

constexpr std::uint16_t kShortCutShift = 0x2000;
constexpr std::uint16_t kShortCutCtrl = 0x4000;
constexpr std::uint16_t kShortCutAlt = 0x8000;

// System modifier flags (MOD_ALT, MOD_CONTROL, MOD_SHIFT) without windows.h.
constexpr unsigned kModAlt = 1;
constexpr unsigned kModControl = 2;
constexpr unsigned kModShift = 4;

// Leading "Shift+", "Ctrl+" and "Alt+" prefixes in any number and letter case, then one of the key names F1-F12,
// A-Z, 0-9 (letter case ignored). Anything else, "None" included, gives 0.
std::uint16_t TextToShortCut(std::u16string_view text);

// "Shift+", "Ctrl+", "Alt+" in that order, then the key name; 0 gives the empty text. A virtual key without a name
// shows as the character of its code.
std::u16string ShortCutToText(std::uint16_t code);

// The system modifier flags of a code.
unsigned ShortCutModifiers(std::uint16_t code);

inline std::uint8_t ShortCutVirtualKey(std::uint16_t code) {
    return static_cast<std::uint8_t>(code & 0xFF);
}

}  // namespace norvane
