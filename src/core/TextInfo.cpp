// The text info: the steps of one text packed into a byte image and encoded as Base64.
#include "core/TextInfo.h"

#include <algorithm>
#include <cstring>

#include "core/Base64.h"

namespace norvane {
namespace {

std::int32_t ReadInt32(const std::uint8_t* at) {
    // The memcpy avoids an unaligned read and uses the same host byte order as StepsToByteImage.
    std::int32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

}  // namespace

std::vector<std::uint8_t> StepsToByteImage(std::span<const TKeyInfo> steps) {
    // The size is 8 header bytes plus, for each step, one record and 2 bytes per TextLen unit. Two
    // steps with TextLen 3 and 0 need 8 + 2 * sizeof(TItemInfo) + 6 bytes.
    std::size_t size = kByteImageHeaderSize;
    for (const TKeyInfo& step : steps) {
        size += sizeof(TItemInfo) + 2 * static_cast<std::size_t>(std::max(step.ItemInfo.TextLen, 0));
    }
    // Sized once and filled in place: zero bytes already stand where a text is shorter than its TextLen.
    std::vector<std::uint8_t> image(size, 0);
    std::uint8_t* out = image.data();
    const auto count = static_cast<std::int32_t>(steps.size());
    std::memcpy(out, &count, sizeof count);
    std::memcpy(out + 4, &kTextInfoVersion, sizeof kTextInfoVersion);
    out += kByteImageHeaderSize;
    for (const TKeyInfo& step : steps) {
        // The record is copied whole, TextLen included, so a reader finds exactly that many units
        // after it.
        std::memcpy(out, &step.ItemInfo, sizeof(TItemInfo));
        out += sizeof(TItemInfo);
        const std::size_t units = static_cast<std::size_t>(std::max(step.ItemInfo.TextLen, 0));
        // A text longer than TextLen is cut to TextLen units. With TextLen 5 and a 3-unit text, 3
        // units are copied and 2 zero units stay.
        const std::size_t fromText = std::min(units, step.TextPChar.size());
        if (fromText > 0) {
            std::memcpy(out, step.TextPChar.data(), 2 * fromText);
        }
        out += 2 * units;
    }
    return image;
}

DecodedTextInfo ByteImageToSteps(std::span<const std::uint8_t> image) {
    DecodedTextInfo result;
    if (image.size() < kByteImageHeaderSize) {
        // An empty image counts as an intact list with no steps. One to seven bytes count as
        // damaged, with Version left at 0.
        result.Intact = image.empty();
        return result;
    }
    const std::int32_t count = ReadInt32(image.data());
    result.Version = ReadInt32(image.data() + 4);
    // A negative count is treated as damage before any record is read.
    if (count < 0) {
        result.Intact = false;
        return result;
    }
    std::size_t pos = kByteImageHeaderSize;
    // Never trust the count for the allocation: each step needs at least one full record.
    result.Steps.reserve(
        std::min<std::size_t>(static_cast<std::size_t>(count), (image.size() - pos) / sizeof(TItemInfo)));
    for (std::int32_t i = 0; i < count; ++i) {
        // pos never passes image.size(), so this subtraction cannot wrap.
        if (image.size() - pos < sizeof(TItemInfo)) {
            result.Intact = false;
            break;
        }
        TKeyInfo step;
        std::memcpy(&step.ItemInfo, image.data() + pos, sizeof(TItemInfo));
        const std::int32_t textLen = step.ItemInfo.TextLen;
        // The remaining bytes are halved rather than textLen doubled, so even the largest TextLen
        // cannot overflow the comparison. An odd trailing byte is not counted as a unit.
        if (textLen < 0 || (image.size() - pos - sizeof(TItemInfo)) / 2 < static_cast<std::size_t>(textLen)) {
            result.Intact = false;
            break;
        }
        pos += sizeof(TItemInfo);
        step.TextPChar.resize(static_cast<std::size_t>(textLen));
        std::memcpy(step.TextPChar.data(), image.data() + pos, 2 * static_cast<std::size_t>(textLen));
        pos += 2 * static_cast<std::size_t>(textLen);
        result.Steps.push_back(std::move(step));
    }
    return result;
}

std::u16string EncodeTextInfo(std::span<const TKeyInfo> steps) {
    const std::vector<std::uint8_t> image = StepsToByteImage(steps);
    const std::string ascii = Base64Encode(image);
    return std::u16string(ascii.begin(), ascii.end());
}

DecodedTextInfo DecodeTextInfo(std::u16string_view textInfo) {
    return ByteImageToSteps(Base64DecodeUtf16Lenient(textInfo));
}

}  // namespace norvane
