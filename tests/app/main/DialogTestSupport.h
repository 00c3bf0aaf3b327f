// Helpers for driving Norvane's dialogs under Wine: typing, clicking, reading texts, recording message boxes and
// running steps from inside a modal loop.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KitTestSupport.h"
#include "kit/Dialog.h"
#include "kit/MessageBoxes.h"
#include "kit/NativeControl.h"

namespace norvane::testing {

inline std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// Keys as the edit control receives them from a keyboard: one WM_CHAR per character.
inline void Type(HWND edit, const std::wstring& text) {
    for (const wchar_t ch : text) {
        SendMessageW(edit, WM_CHAR, ch, 1);
    }
}

inline void Click(const kit::NativeControl& control) {
    SendMessageW(control.Handle(), BM_CLICK, 0, 0);
}

// A left click at a point of a window's client area, as the mouse would deliver it.
inline void ClickAt(HWND window, POINT client) {
    const LPARAM at = MAKELPARAM(client.x, client.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
}

using kit::testing::ClickWithMouse;

// Shows the dialog modally and runs each step 150 ms after the one before, from inside its modal loop; a watchdog
// ends it with Abort when the steps did not.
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

// Records message boxes instead of showing them and answers each with the next of the given answers (IDOK once
// they run out), for the lifetime of the object.
class MessageBoxRecorder {
  public:
    struct Box {
        HWND Owner;
        std::wstring Text;
        std::wstring Caption;
        UINT Flags;
    };

    explicit MessageBoxRecorder(std::vector<int> answers = {}) : answers_(std::move(answers)) {
        previous_ = kit::MessageBoxes::SetShower(
            [this](HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
                Boxes.push_back(Box{owner, text, caption, flags});
                if (next_ < answers_.size()) {
                    return answers_[next_++];
                }
                return IDOK;
            });
    }
    ~MessageBoxRecorder() { kit::MessageBoxes::SetShower(previous_); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<Box> Boxes;

  private:
    std::vector<int> answers_;
    std::size_t next_ = 0;
    kit::MessageBoxes::Shower previous_;
};

// Where screenshots go: NORVANE_SCREENSHOTS when set, else the working folder.
inline std::filesystem::path ScreenshotFolder() {
    const char* folder = std::getenv("NORVANE_SCREENSHOTS");
    std::filesystem::path directory = folder != nullptr ? folder : ".";
    std::filesystem::create_directories(directory);
    return directory;
}

}  // namespace norvane::testing
