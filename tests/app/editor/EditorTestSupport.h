// Helpers for driving the text editor and its step dialogs: finding the step dialog that is showing, clicking a
// key of the on-screen keyboard, typing a waiting time and naming screenshots by density.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "DialogTestSupport.h"
#include "Screenshot.h"
#include "app/editor/TFmKey.h"
#include "kit/SpinEdit.h"
#include "kit/Window.h"
#include "kit/WindowDpi.h"

namespace norvane::testing {

// The visible top-level window of this thread whose object is a T; null when none shows.
template <typename T>
T* FindShown() {
    struct Search {
        T* Found = nullptr;
    } search;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto& found = reinterpret_cast<Search*>(data)->Found;
            if (IsWindowVisible(window)) {
                found = dynamic_cast<T*>(kit::Window::FromHandle(window));
            }
            return found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The occurrence-th key (0: the first in layout order) with the code.
inline KeyButton& KeyOf(const TFmKey& dialog, int virtualKey, int occurrence = 0) {
    for (KeyButton* button : dialog.KeyButtons) {
        if (button->Tag() == virtualKey && occurrence-- == 0) {
            return *button;
        }
    }
    throw std::runtime_error("no such key");
}

// A click on the key as the mouse gives it.
inline void ClickKey(const TFmKey& dialog, const KeyButton& button) {
    const RECT pixels = dialog.PanelKeyboard->ToPixels(button.Bounds());
    ClickAt(dialog.PanelKeyboard->Handle(), POINT{(pixels.left + pixels.right) / 2, (pixels.top + pixels.bottom) / 2});
}

// Replaces the number box's text the way typing does: the edit reports each change.
inline void Retype(const kit::SpinEdit& edit, const std::wstring& text) {
    SetWindowTextW(edit.Handle(), L"");
    Type(edit.Handle(), text);
}

// Saves the whole screen as "<name>_<dpi>.png" in the screenshot folder.
inline bool SaveScreenshotOf(HWND window, const std::string& name) {
    const std::string file = name + "_" + std::to_string(kit::DpiOf(window)) + ".png";
    return e2e::SaveScreenshot((ScreenshotFolder() / file).wstring());
}

}  // namespace norvane::testing
