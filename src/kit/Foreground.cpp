// Bringing one of our windows to the foreground, and a click of our own.
#include "kit/Foreground.h"

namespace norvane::kit {
namespace {

bool IsForeground(HWND window) {
    return GetForegroundWindow() == window;
}

}  // namespace

bool BringToForeground(HWND window) {
    if (SetForegroundWindow(window) && IsForeground(window)) {
        return true;
    }
    // The system refuses when another program holds the foreground and this one received no input lately; the
    // taskbar button flashes until the user comes.
    FLASHWINFO flash{};
    flash.cbSize = sizeof(flash);
    flash.hwnd = window;
    flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
    FlashWindowEx(&flash);
    return false;
}

void ClickAtScreenPoint(POINT screen) {
    // SetCursorPos places the cursor exactly; the empty relative move makes the input queue pick up that position
    // before the button events (without it, Wine sends them where the pointer was before).
    SetCursorPos(screen.x, screen.y);
    INPUT clicks[3]{};
    clicks[0].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_MOVE;
    clicks[1].type = INPUT_MOUSE;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[2].type = INPUT_MOUSE;
    clicks[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, clicks, sizeof(INPUT));
}

}  // namespace norvane::kit
