// Bringing one of our windows to the foreground.
#pragma once

#include <windows.h>

namespace norvane::kit {

// Asks for the foreground the way the system allows it: a process that just received the user's input (a click on
// a menu row) or was just started may take it. When the system refuses, the window flashes on the taskbar until
// the user turns to it; no input is ever synthesized into, and no thread attached to, the program the user is
// working in. Returns whether the window is in the foreground now.
bool BringToForeground(HWND window);

}  // namespace norvane::kit
