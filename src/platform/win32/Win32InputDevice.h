// Input primitives on the Win32 API: keybd_event, mouse_event and the clipboard. Every synthesized event carries
// kNorvaneInputMarker.
#pragma once

#include "core/InputDevice.h"

namespace norvane {

class Win32InputDevice final : public InputDevice {
  public:
    std::uint8_t VirtualKeyToScanCode(std::uint8_t virtualKey) override;
    void KeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
    void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) override;
    ScreenSize PrimaryScreenSize() override;
    ScreenRect VirtualScreen() override;
    bool PutTextOnClipboard(WindowRef owner, std::u16string_view text) override;
};

}  // namespace norvane
