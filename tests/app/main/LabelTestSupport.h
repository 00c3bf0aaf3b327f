// Helpers of the label tests: message pumping, the real pointer through the system's input queue, and the folder
// for screenshots.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <filesystem>

#include "KitTestSupport.h"

namespace norvane::testing {

// Runs this thread's messages for about `ms`.
inline void PumpFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        kit::testing::PumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    kit::testing::PumpMessages();
}

// Puts the pointer exactly on a screen point; the empty relative move makes the input queue deliver the movement
// to the window under it, with the buttons held as they are.
inline void PointerTo(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof(INPUT));
    PumpFor(40);
}

// A button event at the pointer's position: MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTUP and so on.
inline void PointerButton(DWORD flag) {
    INPUT button{};
    button.type = INPUT_MOUSE;
    button.mi.dwFlags = flag;
    SendInput(1, &button, sizeof(INPUT));
    PumpFor(40);
}

inline void LeftClickAt(POINT screen) {
    PointerTo(screen);
    PointerButton(MOUSEEVENTF_LEFTDOWN);
    PointerButton(MOUSEEVENTF_LEFTUP);
}

inline void RightClickAt(POINT screen) {
    PointerTo(screen);
    PointerButton(MOUSEEVENTF_RIGHTDOWN);
    PointerButton(MOUSEEVENTF_RIGHTUP);
}

// Where screenshots go: NORVANE_SCREENSHOTS when set, else the working folder.
inline std::filesystem::path ScreenshotFolder() {
    const char* folder = std::getenv("NORVANE_SCREENSHOTS");
    std::filesystem::path directory = folder != nullptr ? folder : ".";
    std::filesystem::create_directories(directory);
    return directory;
}

}  // namespace norvane::testing
