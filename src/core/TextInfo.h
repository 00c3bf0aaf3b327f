// The text info: the steps of one text packed into a byte image and encoded as Base64.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/KeyInfo.h"

namespace norvane {

inline constexpr std::int32_t kTextInfoVersion = 1;
inline constexpr std::size_t kByteImageHeaderSize = 8;

struct DecodedTextInfo {
    std::int32_t Version = 0;
    KeyInfoList Steps;
    // False when the byte image did not hold what its header and records announced; Steps then holds the
    // complete steps that came before the damage.
    bool Intact = true;
};

// Byte image: step count, version 1, then each record followed by exactly TextLen units taken from its text
// (zero units where the text is shorter; nothing for a negative TextLen).
std::vector<std::uint8_t> StepsToByteImage(std::span<const TKeyInfo> steps);
DecodedTextInfo ByteImageToSteps(std::span<const std::uint8_t> image);

// Encodes the steps as a text info (pure ASCII, 76-character lines).
std::u16string EncodeTextInfo(std::span<const TKeyInfo> steps);

// Decodes a text info leniently. Never reads outside the decoded bytes: a record or text cut short, a negative
// TextLen or a step count beyond the data ends the list after the last complete step.
DecodedTextInfo DecodeTextInfo(std::u16string_view textInfo);

}  // namespace norvane
