// Base64 as text infos use it: 76-character lines ended by CR LF, and a lenient decoder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// RFC 4648 alphabet with "=" padding. A CR LF follows every 19th complete group of four characters, also at the
// very end; a final padded group is never followed by CR LF.
std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Six bits per alphabet character, a byte out whenever eight or more bits are pending, pending bits at the end
// dropped. Every byte outside the alphabet is skipped, "=" included.
std::vector<std::uint8_t> Base64DecodeLenient(std::span<const std::uint8_t> text);

// Feeds the UTF-16LE bytes of the text (low byte, then high byte of each unit) to the lenient decoder.
std::vector<std::uint8_t> Base64DecodeUtf16Lenient(std::u16string_view text);

}  // namespace norvane
