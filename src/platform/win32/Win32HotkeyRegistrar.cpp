// Global hotkeys of one window.
#include "platform/win32/Win32HotkeyRegistrar.h"

#include "core/ShortCut.h"

namespace norvane {

// The code serves as the hotkey identifier and is also decoded into modifiers and virtual key, so
// Unregister needs only the code.
bool Win32HotkeyRegistrar::Register(std::uint16_t code) {
    return RegisterHotKey(window_, code, ShortCutModifiers(code), ShortCutVirtualKey(code)) != FALSE;
}

bool Win32HotkeyRegistrar::Unregister(std::uint16_t code) {
    return UnregisterHotKey(window_, code) != FALSE;
}

}  // namespace norvane
