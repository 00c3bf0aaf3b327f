// The stand-in for the user's program in end-to-end tests: a plain top-level window that holds the keyboard focus
// while Norvane is clicked or plays.
#pragma once

#include <windows.h>

namespace norvane::e2e {

inline constexpr wchar_t kTargetClass[] = L"NorvaneE2ETarget";

// A visible overlapped window "Target program" of the given outer size; nullptr when it cannot be made.
inline HWND CreateTargetWindow(int left, int top, int width, int height) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kTargetClass;
    RegisterClassExW(&windowClass);  // already registered by an earlier test: fine
    return CreateWindowExW(0, kTargetClass, L"Target program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, top, width,
                           height, nullptr, nullptr, windowClass.hInstance, nullptr);
}

}  // namespace norvane::e2e
