// Bringing one of our windows to the foreground.
#pragma once

#include <windows.h>

namespace norvane::kit {

// SetForegroundWindow first; only when the system refuses (another process holds the foreground), the documented
// workarounds: attach to the foreground thread's input, then a synthesized Alt press. Returns whether it worked.
bool BringToForeground(HWND window);

}  // namespace norvane::kit
