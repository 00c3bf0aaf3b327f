// The Windows crypto backend: MD5 and AES-ECB through CNG (BCrypt), with the algorithm providers opened once.
#include "core/Crypto.h"

#include "platform/win32/UniqueHandle.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace norvane {
namespace {

// CNG takes ULONG lengths; bigger inputs go through in chunks of whole blocks.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

// Each deleter ignores the NTSTATUS that CNG returns, since a release failure has no caller to
// report to.
void CloseAlgorithm(BCRYPT_ALG_HANDLE algorithm) {
    BCryptCloseAlgorithmProvider(algorithm, 0);
}
void DestroyKey(BCRYPT_KEY_HANDLE key) {
    BCryptDestroyKey(key);
}
void DestroyHash(BCRYPT_HASH_HANDLE hash) {
    BCryptDestroyHash(hash);
}

using UniqueAlgorithm = UniqueHandle<BCRYPT_ALG_HANDLE, CloseAlgorithm>;
using UniqueKey = UniqueHandle<BCRYPT_KEY_HANDLE, DestroyKey>;
using UniqueHash = UniqueHandle<BCRYPT_HASH_HANDLE, DestroyHash>;

// Turns a failing status into a runtime_error that names the call and shows the status as eight
// hex digits, so a status of 0xC0000001 reads "CNG BCryptHashData(MD5) failed (NTSTATUS
// 0xC0000001)".
void Check(NTSTATUS status, const char* call) {
    if (!BCRYPT_SUCCESS(status)) {
        char code[16];
        std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(status));
        throw std::runtime_error(std::string("CNG ") + call + " failed (NTSTATUS 0x" + code + ")");
    }
}

// Throws before wrapping, so a returned wrapper never holds a null provider.
UniqueAlgorithm OpenAlgorithm(const wchar_t* name) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    Check(BCryptOpenAlgorithmProvider(&handle, name, nullptr, 0), "BCryptOpenAlgorithmProvider");
    return UniqueAlgorithm(handle);
}

// CNG's parameters are not const-qualified, yet it never writes to its inputs.
PUCHAR InputPointer(const std::uint8_t* data) {
    return const_cast<PUCHAR>(data);
}

// Key lengths of 16, 24 and 32 bytes are AES-128, -192 and -256. Empty input passes, since 0 % 16
// == 0. These checks run before any CNG call, so bad arguments give invalid_argument rather than
// an NTSTATUS error.
void CheckEcbArguments(std::span<const std::uint8_t> key,
                       std::span<const std::uint8_t> in,
                       std::span<std::uint8_t> out) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        throw std::invalid_argument("AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    }
    if (in.size() % kAesBlockSize != 0) {
        throw std::invalid_argument("AES-ECB input is not a whole number of 16-byte blocks");
    }
    if (out.size() != in.size()) {
        throw std::invalid_argument("AES-ECB output size differs from the input size");
    }
}

// Keeps the two algorithm providers for the life of the object. Each call creates its own hash or
// key object from them and destroys it on return.
class CngCrypto final : public CryptoProvider {
  public:
    // The ECB mode is set on the provider handle, so every key later generated from aes_ inherits
    // it. sizeof kEcbMode counts the terminating null, which CNG expects for string properties.
    // aes_ is declared first and so opened first; if opening MD5 throws, aes_ is closed again.
    CngCrypto() : aes_(OpenAlgorithm(BCRYPT_AES_ALGORITHM)), md5_(OpenAlgorithm(BCRYPT_MD5_ALGORITHM)) {
        static const wchar_t kEcbMode[] = BCRYPT_CHAIN_MODE_ECB;
        Check(BCryptSetProperty(aes_.Get(), BCRYPT_CHAINING_MODE,
                                reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(kEcbMode)), sizeof kEcbMode, 0),
              "BCryptSetProperty(ChainingModeECB)");
    }

    // A fresh hash object per call keeps calls independent. Data longer than 2^30 bytes is fed in
    // pieces, so 3 GiB goes in as three 1 GiB calls. Empty input skips the loop and yields the
    // digest of the empty message.
    Md5Digest Md5(std::span<const std::uint8_t> data) override {
        BCRYPT_HASH_HANDLE rawHash = nullptr;
        Check(BCryptCreateHash(md5_.Get(), &rawHash, nullptr, 0, nullptr, 0, 0), "BCryptCreateHash(MD5)");
        const UniqueHash hash(rawHash);
        for (std::size_t offset = 0; offset < data.size();) {
            const std::size_t chunk = std::min(kMaxChunk, data.size() - offset);
            Check(BCryptHashData(hash.Get(), InputPointer(data.data() + offset), static_cast<ULONG>(chunk), 0),
                  "BCryptHashData(MD5)");
            offset += chunk;
        }
        Md5Digest digest{};
        Check(BCryptFinishHash(hash.Get(), digest.data(), static_cast<ULONG>(digest.size()), 0),
              "BCryptFinishHash(MD5)");
        return digest;
    }

    void AesEcbEncrypt(std::span<const std::uint8_t> key,
                       std::span<const std::uint8_t> in,
                       std::span<std::uint8_t> out) override {
        RunEcb(true, key, in, out);
    }

    void AesEcbDecrypt(std::span<const std::uint8_t> key,
                       std::span<const std::uint8_t> in,
                       std::span<std::uint8_t> out) override {
        RunEcb(false, key, in, out);
    }

  private:
    // Flags of 0 mean no padding, so output length equals input length. kMaxChunk is a multiple of
    // 16 and the input is whole blocks, so every chunk is whole blocks too. Empty input returns
    // before any key is generated.
    void RunEcb(bool encrypt,
                std::span<const std::uint8_t> key,
                std::span<const std::uint8_t> in,
                std::span<std::uint8_t> out) {
        CheckEcbArguments(key, in, out);
        if (in.empty()) {
            return;
        }
        BCRYPT_KEY_HANDLE rawKey = nullptr;
        Check(BCryptGenerateSymmetricKey(aes_.Get(), &rawKey, nullptr, 0, InputPointer(key.data()),
                                         static_cast<ULONG>(key.size()), 0),
              "BCryptGenerateSymmetricKey(AES)");
        const UniqueKey aesKey(rawKey);
        // CNG works in place when input and output are the same buffer, so `out` may alias `in`.
        for (std::size_t offset = 0; offset < in.size();) {
            const std::size_t chunk = std::min(kMaxChunk, in.size() - offset);
            ULONG written = 0;
            if (encrypt) {
                Check(BCryptEncrypt(aesKey.Get(), InputPointer(in.data() + offset), static_cast<ULONG>(chunk), nullptr,
                                    nullptr, 0, out.data() + offset, static_cast<ULONG>(chunk), &written, 0),
                      "BCryptEncrypt(AES-ECB)");
            } else {
                Check(BCryptDecrypt(aesKey.Get(), InputPointer(in.data() + offset), static_cast<ULONG>(chunk), nullptr,
                                    nullptr, 0, out.data() + offset, static_cast<ULONG>(chunk), &written, 0),
                      "BCryptDecrypt(AES-ECB)");
            }
            // Guards the in-place, no-padding assumption: any other byte count means the output
            // buffer was not filled as expected.
            if (written != chunk) {
                throw std::runtime_error("CNG AES-ECB returned " + std::to_string(written) + " bytes for " +
                                         std::to_string(chunk));
            }
            offset += chunk;
        }
    }

    UniqueAlgorithm aes_;
    UniqueAlgorithm md5_;
};

}  // namespace

// The function-local static is built on the first call, with thread-safe initialisation. If its
// constructor throws, the next call tries again.
CryptoProvider& PlatformCrypto() {
    static CngCrypto provider;
    return provider;
}

}  // namespace norvane
