// Turns one step of a text into synthesised keyboard, clipboard and mouse input.
#include "core/InputSimulator.h"

#include "core/Rounding.h"

namespace norvane {
namespace {

// The top of the absolute scale that mouse_event uses with the absolute flag.
constexpr double kAbsoluteFullScale = 65535.0;
constexpr std::uint32_t kLeftClick = kMouseEventLeftDown | kMouseEventLeftUp;
constexpr std::uint32_t kRightClick = kMouseEventRightDown | kMouseEventRightUp;

std::int32_t ToAbsolute(std::int32_t pixel, int screenExtent) {
    // An empty extent would divide by zero; it yields 0.
    if (screenExtent <= 0) {
        return 0;
    }
    // Scales a pixel to 0..65535 across the extent: pixel 100 on a 1920-wide screen gives 100 *
    // 65535 / 1920 = 3413.28, rounded by RoundHalfEven to 3413.
    return RoundHalfEven(static_cast<double>(pixel) * kAbsoluteFullScale / static_cast<double>(screenExtent));
}

bool Inside(std::int32_t x, std::int32_t y, int left, int top, int width, int height) {
    // Half-open test by subtraction, which also holds for a negative left or top; a width or
    // height of 0 or less contains no point.
    return x >= left && y >= top && x - left < width && y - top < height;
}

// Just short of the middle of the pixel on the full scale: the system maps a coordinate back to a pixel by
// multiplying with the extent and dividing by 65536, truncating or rounding halves up depending on its version, and
// only a point strictly inside the pixel's lower half survives both.
std::int32_t ToVirtualAbsolute(std::int32_t pixel, int origin, int extent) {
    // 64-bit, since (2 * offset + 1) * 65536 overflows 32 bits once the offset exceeds about 16383
    // pixels.
    const auto offset = static_cast<std::int64_t>(pixel) - origin;
    // Example, extent 3840, pixel 1920 at origin 0: (3841 * 65536 - 1) / 7680 = 32776; mapped
    // back, 32776 * 3840 / 65536 = 1920.47, which is pixel 1920 whether truncated or rounded.
    return static_cast<std::int32_t>(((2 * offset + 1) * 65536 - 1) / (2 * static_cast<std::int64_t>(extent)));
}

}  // namespace

AbsolutePointerMove AbsolutePointerMoveTo(std::int32_t x,
                                          std::int32_t y,
                                          ScreenSize primary,
                                          ScreenRect virtualScreen) {
    const bool onPrimary = Inside(x, y, 0, 0, primary.Width, primary.Height);
    const bool onDesktop =
        Inside(x, y, virtualScreen.Left, virtualScreen.Top, virtualScreen.Width, virtualScreen.Height);
    // Points on no monitor fall back to the primary scale.
    if (onPrimary || !onDesktop) {
        return {kMouseEventMove | kMouseEventAbsolute, ToAbsolute(x, primary.Width), ToAbsolute(y, primary.Height)};
    }
    return {kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk,
            ToVirtualAbsolute(x, virtualScreen.Left, virtualScreen.Width),
            ToVirtualAbsolute(y, virtualScreen.Top, virtualScreen.Height)};
}

void InputSimulator::SimulateKeyDown(int virtualKey) {
    const auto vk = static_cast<std::uint8_t>(virtualKey);
    // The scan code is looked up on each event from the virtual key.
    device_.KeyEvent(vk, device_.VirtualKeyToScanCode(vk), 0);
}

void InputSimulator::SimulateKeyUp(int virtualKey) {
    const auto vk = static_cast<std::uint8_t>(virtualKey);
    device_.KeyEvent(vk, device_.VirtualKeyToScanCode(vk), kKeyEventKeyUp);
}

void InputSimulator::SimulateCtrlKey(int virtualKey) {
    SimulateKeyDown(kVkControl);
    SimulateKeyDown(virtualKey);
    SimulateKeyUp(virtualKey);
    SimulateKeyUp(kVkControl);
}

void InputSimulator::SimulateKeystroke(const TKeyInfo& step) {
    const TItemInfo& info = step.ItemInfo;
    if (info.KeyValue == 0) {
        return;
    }
    // Modifiers go down Ctrl, Alt, Shift and are released in reverse after the key, so the key is
    // always pressed while all of them are held.
    if (info.Ctrl != 0) {
        SimulateKeyDown(kVkControl);
    }
    if (info.Alt != 0) {
        SimulateKeyDown(kVkMenu);
    }
    if (info.Shift != 0) {
        SimulateKeyDown(kVkShift);
    }
    SimulateKeyDown(info.KeyValue);
    SimulateKeyUp(info.KeyValue);
    if (info.Shift != 0) {
        SimulateKeyUp(kVkShift);
    }
    if (info.Alt != 0) {
        SimulateKeyUp(kVkMenu);
    }
    if (info.Ctrl != 0) {
        SimulateKeyUp(kVkControl);
    }
}

bool InputSimulator::PasteTextByClipboard(WindowRef owner, std::u16string_view text) {
    // Cut at the first zero unit so the pasted text matches what Text() shows.
    if (!device_.PutTextOnClipboard(owner, text.substr(0, text.find(u'\0')))) {
        return false;
    }
    // Ctrl+V is sent only once the clipboard holds the new text.
    SimulateCtrlKey(kVkV);
    return true;
}

void InputSimulator::MoveTo(std::int32_t x, std::int32_t y) {
    const AbsolutePointerMove move = AbsolutePointerMoveTo(x, y, device_.PrimaryScreenSize(), device_.VirtualScreen());
    device_.MouseEvent(move.Flags, move.Dx, move.Dy);
}

void InputSimulator::SimulateMouse(const TKeyInfo& step) {
    const TItemInfo& info = step.ItemInfo;
    // The move comes first so the clicks, which carry no coordinates or move flag, land at the
    // step's position.
    MoveTo(info.MouseX, info.MouseY);
    switch (info.MouseKey) {
        case kMouseLeftClick:
            device_.MouseEvent(kLeftClick, 0, 0);
            break;
        case kMouseLeftDoubleClick:
            // A double click is two complete click events in a row.
            device_.MouseEvent(kLeftClick, 0, 0);
            device_.MouseEvent(kLeftClick, 0, 0);
            break;
        case kMouseRightClick:
            device_.MouseEvent(kRightClick, 0, 0);
            break;
        case kMouseRightDoubleClick:
            device_.MouseEvent(kRightClick, 0, 0);
            device_.MouseEvent(kRightClick, 0, 0);
            break;
        case kMouseMove:
            // A move step sends the same absolute move a second time.
            MoveTo(info.MouseX, info.MouseY);
            break;
        default:
            break;
    }
}

}  // namespace norvane
