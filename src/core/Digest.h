// Digest texts: MD5 written as 32 upper-case hexadecimal digits.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace norvane {

inline constexpr std::size_t kDigestTextUnits = 32;
inline constexpr std::size_t kDigestTextBytes = 2 * kDigestTextUnits;  // as stored, UTF-16LE

// MD5 of one byte per UTF-16 unit: the unit itself below 128, "?" for every other unit.
std::u16string DigestText(std::u16string_view text);
// DigestText of the text held as UTF-16LE bytes (an odd trailing byte ignored), without converting it first.
std::u16string DigestTextOfUtf16Le(std::span<const std::uint8_t> utf16le);
// MD5 of the bytes.
std::u16string DigestStream(std::span<const std::uint8_t> bytes);

}  // namespace norvane
