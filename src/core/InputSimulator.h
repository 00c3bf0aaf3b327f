// Turns one step of a text into synthesised keyboard, clipboard and mouse input.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/InputDevice.h"
#include "core/KeyInfo.h"

namespace norvane {

inline constexpr std::uint8_t kVkShift = 0x10;
inline constexpr std::uint8_t kVkControl = 0x11;
inline constexpr std::uint8_t kVkMenu = 0x12;
inline constexpr std::uint8_t kVkV = 0x56;

// Where an absolute pointer move goes: mouse_event's flags and its coordinates on the 0..65535 scale.
struct AbsolutePointerMove {
    std::uint32_t Flags = 0;
    std::int32_t Dx = 0;
    std::int32_t Dy = 0;
    bool operator==(const AbsolutePointerMove&) const = default;
};

// A point on the primary screen, or one that lies on no monitor at all, is scaled to the primary screen as always.
// A point on another monitor is scaled to the virtual desktop, which the primary scale cannot reach.
AbsolutePointerMove AbsolutePointerMoveTo(std::int32_t x, std::int32_t y, ScreenSize primary, ScreenRect virtualScreen);

class InputSimulator {
  public:
    explicit InputSimulator(InputDevice& device) : device_(device) {}

    void SimulateKeyDown(int virtualKey);
    void SimulateKeyUp(int virtualKey);
    // Ctrl down, key down, key up, Ctrl up.
    void SimulateCtrlKey(int virtualKey);
    // Modifiers pressed Ctrl, Alt, Shift, the key pressed and released, modifiers released in reverse.
    // A step whose KeyValue is 0 sends nothing at all.
    void SimulateKeystroke(const TKeyInfo& step);
    // Puts the text on the clipboard and presses Ctrl+V. Returns false, having sent no key, when the clipboard
    // could not be taken: pasting then would insert whatever the clipboard held before.
    bool PasteTextByClipboard(WindowRef owner, std::u16string_view text);
    // Absolute move to the step's position, then the clicks of its MouseKey.
    void SimulateMouse(const TKeyInfo& step);

  private:
    void MoveTo(std::int32_t x, std::int32_t y);

    InputDevice& device_;
};

}  // namespace norvane
