// Capturing a screen position for a mouse step: the editor and the main window step aside, the mouse dialog follows
// the pointer, and Enter pressed anywhere takes the position.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "core/LanguageStrings.h"
#include "core/Settings.h"

namespace norvane {

struct MouseCaptureRequest {
    // Hidden first; afterwards shown again and given the foreground.
    HWND Editor = nullptr;
    // Hidden second (may be null); afterwards shown again without activation, and only if it was visible.
    HWND MainWindow = nullptr;
    // The dialog's caption: the caption of the button that opened it, or "Add Mouse" when a step is edited.
    std::wstring Caption;
    // The dialog's initial waiting time; none takes MouseWaitingTime from the settings.
    std::optional<int> WaitingTime;
};

struct MouseCaptureResult {
    POINT Position{};  // screen pixels, virtual-desktop coordinates
    int WaitingTime = 100;
};

// Runs one capture from start to end and restores the windows on every path. Returns the position when the user
// pressed Enter (MouseWaitingTime is then written into settings), none when the dialog was cancelled or the keyboard
// hook could not be installed (that failure has been reported in a message box).
std::optional<MouseCaptureResult> CaptureMouseStep(const MouseCaptureRequest& request,
                                                   Settings& settings,
                                                   const LanguageStrings& strings);

// Installs the system-wide low-level keyboard hook with the given procedure; null when the system refuses.
using KeyboardHookInstaller = std::function<HHOOK(HOOKPROC procedure)>;
// The installer CaptureMouseStep uses (SetWindowsHookExW by default), so a refused hook can be tried. An empty one
// puts the default back. Returns the previous one.
KeyboardHookInstaller SetKeyboardHookInstaller(KeyboardHookInstaller installer);

}  // namespace norvane
