// The AES envelope: length field, ECB body under a key made from a text, and the checks that keep a damaged body
// from being trusted.
#include "core/AesEnvelope.h"

#include "core/Crypto.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace norvane {
namespace {

constexpr std::size_t kLengthFieldSize = 8;

std::size_t KeyByteCount(AesKeySize size) {
    switch (size) {
        case AesKeySize::k128:
            return 16;
        case AesKeySize::k192:
            return 24;
        case AesKeySize::k256:
            return 32;
    }
    throw std::invalid_argument("Unknown AES key size code " + std::to_string(static_cast<int>(size)));
}

std::size_t PaddedSize(std::size_t size) {
    return (size + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize;
}

void WriteLength(std::int64_t length, std::uint8_t* out) {
    const auto bits = static_cast<std::uint64_t>(length);
    for (std::size_t i = 0; i < kLengthFieldSize; ++i) {
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

std::int64_t ReadLength(const std::uint8_t* in) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kLengthFieldSize; ++i) {
        bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    }
    return static_cast<std::int64_t>(bits);
}

// Grows `dest` for the duration of a fill and takes the growth back if the fill throws, so a failure appends
// nothing.
template <typename Fill>
void AppendOrNothing(std::vector<std::uint8_t>& dest, std::size_t growth, Fill fill) {
    const std::size_t oldSize = dest.size();
    dest.resize(oldSize + growth);
    try {
        fill(dest.data() + oldSize);
    } catch (...) {
        dest.resize(oldSize);
        throw;
    }
}

}  // namespace

std::vector<std::uint8_t> MakeKeyBytes(std::u16string_view keyText, AesKeySize size) {
    std::vector<std::uint8_t> key(KeyByteCount(size), 0);
    // The key text's code-unit count, not its byte count, bounds the copy: a text of n units gives n bytes at most.
    const std::size_t count = std::min(keyText.size(), key.size());
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = keyText[i / 2];
        key[i] = static_cast<std::uint8_t>(i % 2 == 0 ? unit & 0xFF : unit >> 8);
    }
    return key;
}

void EncryptEnvelope(std::span<const std::uint8_t> source,
                     std::vector<std::uint8_t>& dest,
                     std::u16string_view keyText,
                     AesKeySize size) {
    const std::vector<std::uint8_t> key = MakeKeyBytes(keyText, size);
    const std::size_t fullSize = source.size() / kAesBlockSize * kAesBlockSize;
    const std::size_t tailSize = source.size() - fullSize;
    AppendOrNothing(dest, kLengthFieldSize + PaddedSize(source.size()), [&](std::uint8_t* out) {
        WriteLength(static_cast<std::int64_t>(source.size()), out);
        std::uint8_t* body = out + kLengthFieldSize;
        CryptoProvider& crypto = PlatformCrypto();
        crypto.AesEcbEncrypt(key, source.first(fullSize), {body, fullSize});
        if (tailSize != 0) {
            std::array<std::uint8_t, kAesBlockSize> tail{};
            std::memcpy(tail.data(), source.data() + fullSize, tailSize);
            crypto.AesEcbEncrypt(key, tail, {body + fullSize, kAesBlockSize});
        }
    });
}

void DecryptEnvelope(std::span<const std::uint8_t> source,
                     std::vector<std::uint8_t>& dest,
                     std::u16string_view keyText,
                     AesKeySize size) {
    const std::vector<std::uint8_t> key = MakeKeyBytes(keyText, size);
    if (source.size() < kLengthFieldSize) {
        throw std::runtime_error(kStreamReadError);
    }
    const std::int64_t length = ReadLength(source.data());
    const std::span<const std::uint8_t> body = source.subspan(kLengthFieldSize);
    if (body.size() % kAesBlockSize != 0) {
        throw EAESError(kInvalidBufferSizeError);
    }
    // The length comes from the file: it is checked against the bytes actually present before anything is sized
    // from it, so a damaged field cannot ask for gigabytes.
    if (length < 0 || static_cast<std::uint64_t>(length) > body.size()) {
        throw std::runtime_error(kStreamReadError);
    }
    const auto plainSize = static_cast<std::size_t>(length);
    // Blocks past the stored length carry nothing that is kept, so only the ones that hold it are decrypted,
    // straight into `dest`.
    const std::size_t decryptSize = PaddedSize(plainSize);
    AppendOrNothing(dest, decryptSize, [&](std::uint8_t* out) {
        PlatformCrypto().AesEcbDecrypt(key, body.first(decryptSize), {out, decryptSize});
    });
    dest.resize(dest.size() - (decryptSize - plainSize));
}

}  // namespace norvane
