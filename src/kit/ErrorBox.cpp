// The application's error box and the guard that routes exceptions to it.
#include "kit/ErrorBox.h"

#include <exception>
#include <utility>

#include "kit/MessageBoxes.h"

namespace norvane::kit {
namespace {

ErrorBoxHandler& Handler() {
    static ErrorBoxHandler handler;
    return handler;
}

std::wstring& Caption() {
    static std::wstring caption = L"Error";
    return caption;
}

}  // namespace

std::wstring WideFromUtf8(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

void ShowErrorBox(HWND owner, const std::string& utf8Message) {
    if (Handler()) {
        Handler()(owner, utf8Message);
        return;
    }
    MessageBoxes::Error(owner, WideFromUtf8(utf8Message), Caption());
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void SetErrorBoxCaption(std::wstring caption) {
    Caption() = std::move(caption);
}

bool RunGuarded(HWND owner, const std::function<void()>& body) {
    // The message is taken inside the handler and shown after it, so a box that itself throws (out of memory)
    // does not leave a half-handled exception behind.
    std::string message;
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "An unexpected error occurred.";
    }
    ShowErrorBox(owner, message);
    return false;
}

}  // namespace norvane::kit
