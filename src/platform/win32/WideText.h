// Text at the Win32 boundary: the core's UTF-16 strings and the system's wide strings hold the same code units.
#pragma once

#include <string>
#include <string_view>

namespace norvane {

inline std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

inline std::u16string Utf16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace norvane
