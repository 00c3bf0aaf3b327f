// Global hotkeys of one window through RegisterHotKey and UnregisterHotKey.
#pragma once

#include <windows.h>

#include "core/Hotkeys.h"

namespace norvane {

// The hotkey's identifier is its code; the system posts WM_HOTKEY with that identifier to the window. Registrations
// end with the window.
class Win32HotkeyRegistrar final : public HotkeyRegistrar {
  public:
    explicit Win32HotkeyRegistrar(HWND window) : window_(window) {}
    // Created before its window: Attach gives it the window once that exists.
    Win32HotkeyRegistrar() = default;
    void Attach(HWND window) { window_ = window; }

    // False when the system refuses, e.g. another window holds the combination (GetLastError tells why).
    bool Register(std::uint16_t code) override;
    bool Unregister(std::uint16_t code) override;
    HWND Window() const { return window_; }

  private:
    HWND window_ = nullptr;
};

}  // namespace norvane
