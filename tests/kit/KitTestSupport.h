// Helpers shared by the kit tests: a plain top-level window, message pumping and thread timers.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/ErrorBox.h"
#include "kit/Foreground.h"
#include "kit/Window.h"
#include "kit/WindowClass.h"

namespace norvane::kit::testing {

// A top-level kit window that records what it handles and can be told to throw.
class HostWindow : public Window {
  public:
    static constexpr UINT kThrowMessage = WM_APP + 1;

    explicit HostWindow(DWORD exStyle = 0, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
        static const WindowClass windowClass(WindowClassOptions{.Name = L"KitTestHost", .Style = CS_DBLCLKS});
        Create(windowClass, WindowCreateParams{.Title = L"Kit test host",
                                               .Style = style,
                                               .ExStyle = exStyle,
                                               .X = 40,
                                               .Y = 40,
                                               .Width = 500,
                                               .Height = 400});
    }

    std::vector<UINT> Seen;
    bool Destroyed = false;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        Seen.push_back(message);
        if (message == kThrowMessage) {
            throw std::runtime_error(
                "Fehler: \xC3\x9C"
                "berlauf");
        }
        return Window::HandleMessage(message, wParam, lParam);
    }
    void OnDestroyed() override { Destroyed = true; }
};

// Handles everything already posted to this thread.
inline void PumpMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Records error boxes instead of showing them, for the lifetime of the object.
class ErrorBoxRecorder {
  public:
    ErrorBoxRecorder() {
        previous_ = SetErrorBoxHandler([this](HWND, const std::string& message) { Messages.push_back(message); });
    }
    ~ErrorBoxRecorder() { SetErrorBoxHandler(previous_); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    std::vector<std::string> Messages;

  private:
    ErrorBoxHandler previous_;
};

// A thread timer that runs an action once after a delay; the modal loops dispatch it like any other message.
class OneShot {
  public:
    OneShot(UINT delayMs, std::function<void()> action) {
        id_ = SetTimer(nullptr, 0, delayMs, Fire);
        Actions()[id_] = std::move(action);
    }
    ~OneShot() {
        KillTimer(nullptr, id_);
        Actions().erase(id_);
    }
    OneShot(const OneShot&) = delete;
    OneShot& operator=(const OneShot&) = delete;

  private:
    static std::map<UINT_PTR, std::function<void()>>& Actions() {
        static std::map<UINT_PTR, std::function<void()>> actions;
        return actions;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        const auto found = Actions().find(id);
        if (found != Actions().end()) {
            const auto action = std::move(found->second);
            Actions().erase(found);
            action();
        }
    }
    UINT_PTR id_;
};

// A real left click through the system's input queue at a screen point.
inline void ClickWithMouse(POINT screen) {
    ClickAtScreenPoint(screen);
}

// A key pressed and released on the keyboard: it goes to the focus of the foreground window.
inline void PressKey(WORD key) {
    INPUT keys[2]{};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = key;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

inline SIZE WindowSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

inline bool IsTopmost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

}  // namespace norvane::kit::testing
