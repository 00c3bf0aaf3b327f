// Digest texts over the platform's MD5.
#include "core/Digest.h"

#include "core/Crypto.h"

#include <vector>

namespace norvane {
namespace {

std::u16string HexText(const Md5Digest& digest) {
    static constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
    std::u16string text;
    text.reserve(kDigestTextUnits);
    for (const std::uint8_t byte : digest) {
        text.push_back(kHexDigits[byte >> 4]);
        text.push_back(kHexDigits[byte & 0x0F]);
    }
    return text;
}

}  // namespace

std::u16string DigestText(std::u16string_view text) {
    // Stored digests were taken over a single-byte form of the text, so every unit outside ASCII reads as "?".
    std::vector<std::uint8_t> bytes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[i] = text[i] < 128 ? static_cast<std::uint8_t>(text[i]) : static_cast<std::uint8_t>('?');
    }
    return HexText(PlatformCrypto().Md5(bytes));
}

std::u16string DigestTextOfUtf16Le(std::span<const std::uint8_t> utf16le) {
    std::vector<std::uint8_t> bytes(utf16le.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t low = utf16le[2 * i];
        bytes[i] = utf16le[2 * i + 1] == 0 && low < 128 ? low : static_cast<std::uint8_t>('?');
    }
    return HexText(PlatformCrypto().Md5(bytes));
}

std::u16string DigestStream(std::span<const std::uint8_t> bytes) {
    return HexText(PlatformCrypto().Md5(bytes));
}

}  // namespace norvane
