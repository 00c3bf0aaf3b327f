// Helpers of the hotkey tests under Wine: a window that records WM_HOTKEY, synthesized keys and clicks, modal
// dialogs driven step by step, and the screenshot folder.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "KitTestSupport.h"
#include "kit/Dialog.h"
#include "kit/Window.h"
#include "kit/WindowClass.h"

namespace norvane::testing {

// A hidden top-level window that keeps every WM_HOTKEY it receives. Hidden, since Wine without a window manager
// waits two seconds for every visible window to be withdrawn.
class HotkeyWindow : public kit::Window {
  public:
    struct Press {
        WPARAM Id = 0;
        UINT Modifiers = 0;
        UINT VirtualKey = 0;
    };

    HotkeyWindow() {
        static const kit::WindowClass windowClass(kit::WindowClassOptions{.Name = L"HotkeyTestWindow"});
        Create(windowClass, kit::WindowCreateParams{.Title = L"Hotkey test window",
                                                    .Style = WS_OVERLAPPEDWINDOW,
                                                    .X = 60,
                                                    .Y = 60,
                                                    .Width = 300,
                                                    .Height = 200});
    }

    std::vector<Press> Presses;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_HOTKEY) {
            Presses.push_back(Press{wParam, LOWORD(lParam), HIWORD(lParam)});
            return 0;
        }
        return Window::HandleMessage(message, wParam, lParam);
    }
};

// Pumps this thread's messages until done() holds or about five seconds have passed; returns done().
inline bool PumpUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 500 && !done(); ++round) {
        kit::testing::PumpMessages();
        if (!done()) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    kit::testing::PumpMessages();
    return done();
}

// Presses and releases a key with the given modifier keys held, as the keyboard would.
inline void SendCombination(std::vector<WORD> modifiers, WORD key) {
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD virtualKey, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (const WORD modifier : modifiers) {
        add(modifier, 0);
    }
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        add(*it, KEYEVENTF_KEYUP);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A left click with the real mouse at a screen point.
inline void ClickAt(POINT screen) {
    kit::ClickAtScreenPoint(screen);
}

inline POINT CentreOnScreen(HWND window, const RECT& client) {
    POINT point{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ClientToScreen(window, &point);
    return point;
}

// Shows the dialog modally and runs each step 150 ms after the one before, from inside its modal loop; a watchdog
// ends it with Abort should a step fail to close it.
inline kit::ModalResult ShowWithSteps(kit::Dialog& dialog, std::vector<std::function<void()>> steps) {
    std::vector<std::unique_ptr<kit::testing::OneShot>> timers;
    UINT delay = 0;
    for (auto& step : steps) {
        delay += 150;
        timers.push_back(std::make_unique<kit::testing::OneShot>(delay, std::move(step)));
    }
    const kit::testing::OneShot watchdog(delay + 5000, [&] { dialog.EndModal(kit::ModalResult::Abort); });
    return dialog.ShowModal();
}

inline std::filesystem::path ScreenshotFolder() {
    const char* folder = std::getenv("NORVANE_SCREENSHOTS");
    const std::filesystem::path directory = folder != nullptr ? folder : ".";
    std::filesystem::create_directories(directory);
    return directory;
}

}  // namespace norvane::testing
