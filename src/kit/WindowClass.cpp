// Registration of window classes served by Window's window procedure.
#include "kit/WindowClass.h"

#include <stdexcept>
#include <utility>

#include "kit/Window.h"

namespace norvane::kit {

WindowClass::WindowClass(WindowClassOptions options) : name_(std::move(options.Name)) {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    info.style = options.Style;
    // Every window of the class is handled by Window::WindowProc, which finds the object through
    // the window property.
    info.lpfnWndProc = Window::WindowProc;
    info.hInstance = GetModuleHandleW(nullptr);
    // A null cursor option falls back to the system arrow.
    info.hCursor = options.Cursor != nullptr ? options.Cursor : LoadCursorW(nullptr, IDC_ARROW);
    info.hbrBackground = options.Background;
    info.hIcon = options.Icon;
    info.hIconSm = options.SmallIcon;
    info.lpszClassName = name_.c_str();
    atom_ = RegisterClassExW(&info);
    if (atom_ == 0) {
        throw std::runtime_error("Cannot register the window class (error " + std::to_string(GetLastError()) + ").");
    }
}

WindowClass::~WindowClass() {
    // UnregisterClassW fails while windows of the class still exist; the result is ignored here.
    UnregisterClassW(MAKEINTATOM(atom_), GetModuleHandleW(nullptr));
}

}  // namespace norvane::kit
