// Bringing one of our windows to the foreground.
#include "kit/Foreground.h"

namespace norvane::kit {

bool BringToForeground(HWND window) {
    if (SetForegroundWindow(window) && GetForegroundWindow() == window) {
        return true;
    }
    FLASHWINFO flash{};
    flash.cbSize = sizeof(flash);
    flash.hwnd = window;
    flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
    FlashWindowEx(&flash);
    return false;
}

}  // namespace norvane::kit
