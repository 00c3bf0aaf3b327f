// Base64 as text infos use it: 76-character lines ended by CR LF, and a lenient decoder.
#include "core/Base64.h"

#include <array>

namespace norvane {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Nineteen groups of four characters make the 76-character line; the encoder counts groups, not
// characters.
constexpr std::size_t kGroupsPerLine = 19;
constexpr std::int8_t kNotInAlphabet = -1;

// Every byte starts out as kNotInAlphabet, so "=", CR, LF and zero bytes all decode to -1 and are
// skipped by Feed.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) {
        entry = kNotInAlphabet;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = MakeDecodeTable();

class LenientDecoder {
  public:
    // Four characters carry three bytes; the extra 3 covers a partial last group, e.g. 100 input
    // characters reserve 78 bytes.
    explicit LenientDecoder(std::size_t expectedInput) { out_.reserve(expectedInput / 4 * 3 + 3); }

    void Feed(std::uint8_t byte) {
        const std::int8_t value = kDecodeTable[byte];
        if (value == kNotInAlphabet) {
            return;
        }
        // At most 7 bits are kept between calls, so bits_ never exceeds 13 bits. Example "TQ":
        // T=19 leaves 6 bits pending; Q=16 gives 1232 with 12 pending, emits 1232>>4 = 77 and
        // keeps the low 4 bits.
        bits_ = (bits_ << 6) | static_cast<std::uint32_t>(value);
        pending_ += 6;
        if (pending_ >= 8) {
            pending_ -= 8;
            out_.push_back(static_cast<std::uint8_t>(bits_ >> pending_));
            bits_ &= (1u << pending_) - 1u;
        }
    }

    std::vector<std::uint8_t> Take() { return std::move(out_); }

  private:
    std::vector<std::uint8_t> out_;
    std::uint32_t bits_ = 0;
    int pending_ = 0;
};

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Groups round up, and the reserve adds two bytes for each full line's CR LF.
    const std::size_t groups = (bytes.size() + 2) / 3;
    std::string out;
    out.reserve(groups * 4 + (groups / kGroupsPerLine) * 2);
    std::size_t i = 0;
    std::size_t groupsInLine = 0;
    while (bytes.size() - i >= 3) {
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
        i += 3;
        if (++groupsInLine == kGroupsPerLine) {
            out.append("\r\n");
            groupsInLine = 0;
        }
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // rest is 1 or 2 here; missing bytes count as zero bits, and "=" replaces the characters
        // they would have filled.
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0u);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::vector<std::uint8_t> Base64DecodeLenient(std::span<const std::uint8_t> text) {
    LenientDecoder decoder(text.size());
    for (const std::uint8_t byte : text) {
        decoder.Feed(byte);
    }
    return decoder.Take();
}

std::vector<std::uint8_t> Base64DecodeUtf16Lenient(std::u16string_view text) {
    LenientDecoder decoder(text.size());
    for (const char16_t unit : text) {
        // Low byte first; for ASCII text the high byte is zero and the decoder skips it.
        decoder.Feed(static_cast<std::uint8_t>(unit & 0xFF));
        decoder.Feed(static_cast<std::uint8_t>(unit >> 8));
    }
    return decoder.Take();
}

}  // namespace norvane
