// The operating-system input primitives that step playback is built from.
#pragma once

#include <cstdint>
#include <string_view>

namespace norvane {

// An opaque window handle, so that the core can name the clipboard owner without windows.h.
using WindowRef = std::uintptr_t;

struct ScreenSize {
    int Width = 0;
    int Height = 0;
};

// The rectangle that spans every monitor, in the pixel coordinates whose origin is the primary screen's top left.
struct ScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const ScreenRect&) const = default;
};

inline constexpr std::uint32_t kKeyEventKeyUp = 0x0002;
inline constexpr std::uint32_t kMouseEventMove = 0x0001;
inline constexpr std::uint32_t kMouseEventLeftDown = 0x0002;
inline constexpr std::uint32_t kMouseEventLeftUp = 0x0004;
inline constexpr std::uint32_t kMouseEventRightDown = 0x0008;
inline constexpr std::uint32_t kMouseEventRightUp = 0x0010;
inline constexpr std::uint32_t kMouseEventVirtualDesk = 0x4000;
inline constexpr std::uint32_t kMouseEventAbsolute = 0x8000;

class InputDevice {
  public:
    virtual ~InputDevice() = default;

    // MapVirtualKeyW(vk, MAPVK_VK_TO_VSC), low 8 bits.
    virtual std::uint8_t VirtualKeyToScanCode(std::uint8_t virtualKey) = 0;
    // keybd_event(vk, scan, flags, 0).
    virtual void KeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) = 0;
    // mouse_event(flags, dx, dy, 0, 0).
    virtual void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) = 0;
    virtual ScreenSize PrimaryScreenSize() = 0;
    // SM_XVIRTUALSCREEN, SM_YVIRTUALSCREEN, SM_CXVIRTUALSCREEN, SM_CYVIRTUALSCREEN.
    virtual ScreenRect VirtualScreen() = 0;
    // Replaces the whole clipboard content with the text and its terminator as CF_UNICODETEXT, owned by `owner`.
    // False when the clipboard could not be opened or would not take the text; the caller must not paste then.
    virtual bool PutTextOnClipboard(WindowRef owner, std::u16string_view text) = 0;
};

}  // namespace norvane
