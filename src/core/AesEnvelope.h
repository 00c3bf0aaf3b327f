// The AES envelope: a whole byte sequence encrypted in ECB mode behind its 64-bit length, under a key made from a
// text.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

enum class AesKeySize : int { k128 = 0, k192 = 1, k256 = 2 };

class EAESError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr char kInvalidBufferSizeError[] = "Invalid buffer size for decryption";
inline constexpr char kStreamReadError[] = "Stream read error";
inline constexpr char kStreamWriteError[] = "Stream write error";

// K zero bytes (16, 24 or 32) into which the first min(n, K) bytes of the text's UTF-16LE form are copied, n being
// the text's length in code units. Stored files depend on this exact rule.
std::vector<std::uint8_t> MakeKeyBytes(std::u16string_view keyText, AesKeySize size);

// Appends to `dest`: the 64-bit little-endian length of `source`, then `source` encrypted block by block, the
// last block completed with zero bytes.
void EncryptEnvelope(std::span<const std::uint8_t> source,
                     std::vector<std::uint8_t>& dest,
                     std::u16string_view keyText,
                     AesKeySize size);

// Appends to `dest` the stored length's worth of decrypted bytes. Raises EAESError(kInvalidBufferSizeError) when
// the body is not a whole number of blocks, and std::runtime_error(kStreamReadError) when `source` is shorter than
// its length field or the stored length is negative or larger than the body.
void DecryptEnvelope(std::span<const std::uint8_t> source,
                     std::vector<std::uint8_t>& dest,
                     std::u16string_view keyText,
                     AesKeySize size);

}  // namespace norvane
