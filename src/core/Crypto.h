// The two primitives the store needs from a cryptographic library: MD5 and AES in ECB mode.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace norvane {

inline constexpr std::size_t kAesBlockSize = 16;
using Md5Digest = std::array<std::uint8_t, 16>;

// Implemented by the platform's library: CNG (BCrypt) in the Windows build, OpenSSL libcrypto natively.
// Failures of the library raise std::runtime_error.
class CryptoProvider {
  public:
    virtual ~CryptoProvider() = default;

    virtual Md5Digest Md5(std::span<const std::uint8_t> data) = 0;
    // `key` is 16, 24 or 32 bytes; `in` is a whole number of blocks; `out` has the size of `in` (it may be `in`).
    virtual void AesEcbEncrypt(std::span<const std::uint8_t> key,
                               std::span<const std::uint8_t> in,
                               std::span<std::uint8_t> out) = 0;
    virtual void AesEcbDecrypt(std::span<const std::uint8_t> key,
                               std::span<const std::uint8_t> in,
                               std::span<std::uint8_t> out) = 0;
};

// The provider of the build, defined by the linked backend.
CryptoProvider& PlatformCrypto();

}  // namespace norvane
