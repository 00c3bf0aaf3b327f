// Bringing one of our windows to the foreground, and a click of our own.
#pragma once

#include <windows.h>

namespace norvane::kit {

// What the system allows: the program that has just received the user's input, or has just been started, may take
// the foreground. Where it refuses, the window flashes instead; no input is ever synthesized into another program
// and no other thread's input is attached. Returns whether the window is in the foreground.
bool BringToForeground(HWND window);

// A left click at a screen point through the system's input queue, as the user's own would come: the system gives
// the foreground to the program whose window it lands on.
void ClickAtScreenPoint(POINT screen);

}  // namespace norvane::kit
