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
