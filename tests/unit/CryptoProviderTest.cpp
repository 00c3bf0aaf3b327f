// Known-answer tests for the platform's AES-ECB and MD5: FIPS-197 and NIST SP 800-38A AES vectors and the RFC 1321
// MD5 suite. The same source runs against OpenSSL natively and against CNG under Wine.
#include "core/Crypto.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace norvane {
namespace {

std::vector<std::uint8_t> FromHex(std::string_view hex) {
    // Letters are lowercased by OR-ing 0x20, so both cases of a hex digit give the same value;
    // there is no check for non-hex characters.
    const auto nibble = [](char c) { return static_cast<std::uint8_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10); };
    std::vector<std::uint8_t> bytes;
    // Two characters make one byte and the loop stops while fewer than two remain, so an odd final
    // digit is dropped and an empty string gives an empty vector.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    }
    return bytes;
}

std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> in) {
    // ECB output is as long as its input, so the result is sized from the input before the backend
    // fills it.
    std::vector<std::uint8_t> out(in.size());
    PlatformCrypto().AesEcbEncrypt(key, in, out);
    return out;
}

std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> in) {
    std::vector<std::uint8_t> out(in.size());
    PlatformCrypto().AesEcbDecrypt(key, in, out);
    return out;
}

// Key, Plain and Cipher are hex text; Name labels the vector in failure output.
struct AesVector {
    const char* Name;
    std::string_view Key;
    std::string_view Plain;
    std::string_view Cipher;
};

// Four 16-byte blocks, shared as the plaintext of all three SP 800-38A vectors below.
constexpr std::string_view kNistPlain =
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710";

// The three FIPS-197 entries encrypt one block under 16-, 24- and 32-byte keys, and the SP 800-38A
// entries encrypt four blocks, so every key size is covered on single and multi-block input.
constexpr AesVector kAesVectors[] = {
    {"FIPS-197 C.1 AES-128", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"FIPS-197 C.2 AES-192", "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"FIPS-197 C.3 AES-256", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"SP 800-38A F.1.1/F.1.2 ECB-AES128", "2b7e151628aed2a6abf7158809cf4f3c", kNistPlain,
     "3ad77bb40d7a3660a89ecaf32466ef97"
     "f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed030688"
     "7b0c785e27e8ad3f8223207104725dd4"},
    {"SP 800-38A F.1.3/F.1.4 ECB-AES192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", kNistPlain,
     "bd334f1d6e45f25ff712a214571fa5cc"
     "974104846d0ad3ad7734ecb3ecee4eef"
     "ef7afd2270e2e60adce0ba2face6444e"
     "9a4b41ba738d6c72fb16691603c18e0e"},
    {"SP 800-38A F.1.5/F.1.6 ECB-AES256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     kNistPlain,
     "f3eed1bdb5d2a03c064b5a7e3db181f8"
     "591ccb10d410ed26dc5ba74a31362870"
     "b6ed21b99ca6f4f9f153e7b1beafed1d"
     "23304b7a39f9f3ff067d8d8f9e24ecc7"},
};

TEST(CryptoProviderTest, AesEcbMatchesPublishedVectors) {
    for (const AesVector& v : kAesVectors) {
        const auto key = FromHex(v.Key);
        // Both directions run for each vector, so a backend that gets only one of them right still
        // fails.
        EXPECT_EQ(Encrypt(key, FromHex(v.Plain)), FromHex(v.Cipher)) << v.Name;
        EXPECT_EQ(Decrypt(key, FromHex(v.Cipher)), FromHex(v.Plain)) << v.Name;
    }
}

// The envelope encrypts its body in place, so a backend that reads after it writes would corrupt it.
TEST(CryptoProviderTest, AesEcbWorksInPlace) {
    for (const AesVector& v : kAesVectors) {
        const auto key = FromHex(v.Key);
        std::vector<std::uint8_t> buffer = FromHex(v.Plain);
        // The same vector serves as input and output, which is the aliasing the envelope relies
        // on.
        PlatformCrypto().AesEcbEncrypt(key, buffer, buffer);
        EXPECT_EQ(buffer, FromHex(v.Cipher)) << v.Name;
        PlatformCrypto().AesEcbDecrypt(key, buffer, buffer);
        EXPECT_EQ(buffer, FromHex(v.Plain)) << v.Name;
    }
}

// Each block is enciphered on its own: a long run in one call gives the same blocks as the single-block vector.
TEST(CryptoProviderTest, AesEcbTreatsEveryBlockAlike) {
    const auto key = FromHex(kAesVectors[0].Key);
    const auto plainBlock = FromHex(kAesVectors[0].Plain);
    const auto cipherBlock = FromHex(kAesVectors[0].Cipher);
    // 4096 identical blocks make 65536 bytes in one call; any chaining or carried state would make
    // later output blocks differ from cipherBlock.
    constexpr std::size_t kBlocks = 4096;
    std::vector<std::uint8_t> plain;
    std::vector<std::uint8_t> expected;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        plain.insert(plain.end(), plainBlock.begin(), plainBlock.end());
        expected.insert(expected.end(), cipherBlock.begin(), cipherBlock.end());
    }
    EXPECT_EQ(Encrypt(key, plain), expected);
    EXPECT_EQ(Decrypt(key, expected), plain);
}

TEST(CryptoProviderTest, AesEcbAcceptsNoBlocks) {
    const auto key = FromHex(kAesVectors[0].Key);
    // The empty initializer becomes an empty span: zero blocks must give empty output rather than
    // an exception.
    EXPECT_TRUE(Encrypt(key, {}).empty());
    EXPECT_TRUE(Decrypt(key, {}).empty());
}

TEST(CryptoProviderTest, AesEcbRejectsBadArguments) {
    const std::vector<std::uint8_t> block(16);
    std::vector<std::uint8_t> out(16);
    // Valid AES keys are 16, 24 or 32 bytes; these sizes miss all three, including 20, which lies
    // between two valid sizes.
    for (const std::size_t keySize : {0u, 15u, 17u, 20u, 33u}) {
        const std::vector<std::uint8_t> key(keySize);
        EXPECT_THROW(PlatformCrypto().AesEcbEncrypt(key, block, out), std::invalid_argument) << keySize;
        EXPECT_THROW(PlatformCrypto().AesEcbDecrypt(key, block, out), std::invalid_argument) << keySize;
    }
    // A 16-byte key has a valid length, so the throws that follow can only come from the data
    // sizes.
    const std::vector<std::uint8_t> key(16);
    const std::vector<std::uint8_t> partial(17);
    std::vector<std::uint8_t> partialOut(17);
    // Seventeen bytes is not a whole number of 16-byte blocks, even though the output buffer has
    // the same length.
    EXPECT_THROW(PlatformCrypto().AesEcbEncrypt(key, partial, partialOut), std::invalid_argument);
    EXPECT_THROW(PlatformCrypto().AesEcbDecrypt(key, partial, partialOut), std::invalid_argument);
    // Output one byte shorter than the input must be refused rather than written past its end.
    std::vector<std::uint8_t> shortOut(15);
    EXPECT_THROW(PlatformCrypto().AesEcbEncrypt(key, block, shortOut), std::invalid_argument);
}

struct Md5Vector {
    std::string_view Message;
    std::string_view Digest;
};

// The RFC 1321 messages grow from empty to 80 characters, so the message padding is exercised both
// within one block and across more than one.
constexpr Md5Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(CryptoProviderTest, Md5MatchesRfc1321Suite) {
    for (const Md5Vector& v : kRfc1321) {
        // The messages are ASCII, so copying the characters gives the exact bytes that get hashed.
        const std::vector<std::uint8_t> message(v.Message.begin(), v.Message.end());
        const Md5Digest digest = PlatformCrypto().Md5(message);
        // The message is quoted in failure output so that the empty message still shows up.
        EXPECT_EQ(std::vector<std::uint8_t>(digest.begin(), digest.end()), FromHex(v.Digest))
            << '"' << v.Message << '"';
    }
}

}  // namespace
}  // namespace norvane
