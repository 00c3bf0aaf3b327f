// Bringing one of our windows to the foreground.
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
    const HWND current = GetForegroundWindow();
    const DWORD foregroundThread = current != nullptr ? GetWindowThreadProcessId(current, nullptr) : 0;
    const DWORD ownThread = GetCurrentThreadId();
    if (foregroundThread != 0 && foregroundThread != ownThread &&
        AttachThreadInput(ownThread, foregroundThread, TRUE)) {
        SetForegroundWindow(window);
        AttachThreadInput(ownThread, foregroundThread, FALSE);
        if (IsForeground(window)) {
            return true;
        }
    }
    // A key press of our own makes this process the last one to receive input, which lifts the lock.
    INPUT alt[2]{};
    alt[0].type = INPUT_KEYBOARD;
    alt[0].ki.wVk = VK_MENU;
    alt[1] = alt[0];
    alt[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, alt, sizeof(INPUT));
    SetForegroundWindow(window);
    return IsForeground(window);
}

}  // namespace norvane::kit
