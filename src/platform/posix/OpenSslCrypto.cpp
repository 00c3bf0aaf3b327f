// The native crypto backend: MD5 and AES-ECB through OpenSSL libcrypto's EVP interface.
#include "core/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace norvane {
namespace {

// EVP takes int lengths; bigger inputs go through in chunks of whole blocks.
constexpr std::size_t kMaxChunk = (static_cast<std::size_t>(INT_MAX) / kAesBlockSize) * kAesBlockSize;

[[noreturn]] void ThrowLibraryError(const char* call) {
    std::string message = std::string("OpenSSL ") + call + " failed";
    // The queue may hold several entries; the most recent one names the cause.
    if (const unsigned long code = ERR_peek_last_error(); code != 0) {
        char reason[256];
        // ERR_error_string_n truncates the text to the buffer and always terminates it.
        ERR_error_string_n(code, reason, sizeof reason);
        message += ": ";
        message += reason;
    }
    // Clearing the thread's error queue keeps this failure's entries from being reported as the
    // cause of a later, unrelated failure.
    ERR_clear_error();
    throw std::runtime_error(message);
}

const EVP_CIPHER* EcbCipher(std::size_t keySize) {
    // The key length alone picks the cipher: 24 bytes gives AES-192, while 20 bytes throws before
    // any context is created.
    switch (keySize) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            throw std::invalid_argument("AES key must be 16, 24 or 32 bytes, not " + std::to_string(keySize));
    }
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

void RunEcb(bool encrypt,
            std::span<const std::uint8_t> key,
            std::span<const std::uint8_t> in,
            std::span<std::uint8_t> out) {
    // The key is checked first, so a wrong key size is reported even for empty input.
    const EVP_CIPHER* cipher = EcbCipher(key.size());
    if (in.size() % kAesBlockSize != 0) {
        throw std::invalid_argument("AES-ECB input is not a whole number of 16-byte blocks");
    }
    if (out.size() != in.size()) {
        throw std::invalid_argument("AES-ECB output size differs from the input size");
    }
    // Empty input returns with out untouched and without creating a context.
    if (in.empty()) {
        return;
    }
    const CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) {
        ThrowLibraryError("EVP_CIPHER_CTX_new");
    }
    // ECB takes no IV, hence the null pointer.
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
        ThrowLibraryError("EVP_CipherInit_ex");
    }
    // The callers hand over whole blocks and handle their own completion of the last one.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    for (std::size_t offset = 0; offset < in.size();) {
        // kMaxChunk is INT_MAX rounded down to whole blocks, 2147483632 bytes; an input of
        // 2147483648 bytes runs as one chunk of that size and one of 16. Since every chunk is
        // block-aligned and ECB encrypts blocks independently, the split does not change the
        // output.
        const std::size_t chunk = std::min(kMaxChunk, in.size() - offset);
        int written = 0;
        if (EVP_CipherUpdate(context.get(), out.data() + offset, &written, in.data() + offset,
                             static_cast<int>(chunk)) != 1) {
            ThrowLibraryError("EVP_CipherUpdate");
        }
        // With padding off and whole blocks in, each update must write exactly what it read;
        // anything else would leave part of out unfilled.
        if (static_cast<std::size_t>(written) != chunk) {
            throw std::runtime_error("OpenSSL EVP_CipherUpdate returned a partial block run");
        }
        offset += chunk;
    }
}

class OpenSslCrypto final : public CryptoProvider {
  public:
    Md5Digest Md5(std::span<const std::uint8_t> data) override {
        Md5Digest digest{};
        unsigned int size = 0;
        // A null engine selects the default implementation; size receives the number of digest
        // bytes written.
        if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
            ThrowLibraryError("EVP_Digest(MD5)");
        }
        // Rejects a digest whose length differs from Md5Digest's, so the returned array is always
        // fully filled.
        if (size != digest.size()) {
            throw std::runtime_error("OpenSSL EVP_Digest(MD5) returned " + std::to_string(size) + " bytes");
        }
        return digest;
    }

    void AesEcbEncrypt(std::span<const std::uint8_t> key,
                       std::span<const std::uint8_t> in,
                       std::span<std::uint8_t> out) override {
        // The same code serves both directions; only the flag passed to EVP_CipherInit_ex differs.
        RunEcb(true, key, in, out);
    }

    void AesEcbDecrypt(std::span<const std::uint8_t> key,
                       std::span<const std::uint8_t> in,
                       std::span<std::uint8_t> out) override {
        RunEcb(false, key, in, out);
    }
};

}  // namespace

CryptoProvider& PlatformCrypto() {
    // A function-local static is built on the first call; OpenSslCrypto has no members, so every
    // caller shares this one instance.
    static OpenSslCrypto provider;
    return provider;
}

}  // namespace norvane
