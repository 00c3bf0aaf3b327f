// Conversions between UTF-8 (console, JSON) and UTF-16 (everything Norvane stores).
#pragma once

#include <string>
#include <string_view>

namespace norvane {

// Malformed UTF-8 (bad sequences, overlong forms, surrogates, values above U+10FFFF) becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// A lone surrogate, which UTF-8 cannot carry, becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace norvane
