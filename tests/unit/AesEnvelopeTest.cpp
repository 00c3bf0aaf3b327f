// Tests for the AES envelope: the key made from a text, the stored layout, and the errors a damaged envelope gives.
#include "core/AesEnvelope.h"

#include "core/Crypto.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

namespace norvane {
namespace {

constexpr AesKeySize kAllSizes[] = {AesKeySize::k128, AesKeySize::k192, AesKeySize::k256};

// Byte i is (i * 37 + seed) mod 256; seed 11 gives 11, 48, 85. Since 37 is odd, any 256
// consecutive bytes are all different.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed = 11) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) {
        out[i] = static_cast<std::uint8_t>(i * 37 + seed);
    }
    return out;
}

// Eight bytes, little-endian, two's complement: 17 gives 11 00 00 00 00 00 00 00 and -1 gives
// eight FF bytes.
std::vector<std::uint8_t> LengthField(std::int64_t length) {
    std::vector<std::uint8_t> out(8);
    const auto bits = static_cast<std::uint64_t>(length);
    for (std::size_t i = 0; i < 8; ++i) {
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return out;
}

// Starts from an empty destination, so the result is the envelope alone.
std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain,
                                  std::u16string_view keyText,
                                  AesKeySize size = AesKeySize::k256) {
    std::vector<std::uint8_t> out;
    EncryptEnvelope(plain, out, keyText, size);
    return out;
}

std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> envelope,
                                  std::u16string_view keyText,
                                  AesKeySize size = AesKeySize::k256) {
    std::vector<std::uint8_t> out;
    DecryptEnvelope(envelope, out, keyText, size);
    return out;
}

// The caller keeps index below size / 16.
std::vector<std::uint8_t> Block(std::span<const std::uint8_t> bytes, std::size_t index) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(index * kAesBlockSize);
    return {first, first + static_cast<std::ptrdiff_t>(kAesBlockSize)};
}

// Checks the exact type, not just a base: a read error must not pass for an EAESError or the other way round.
template <typename Expected>
void ExpectDecryptError(std::span<const std::uint8_t> envelope, const char* message, const char* label) {
    // The destination is filled in advance to check that a failed decryption leaves it as it was.
    std::vector<std::uint8_t> dest{1, 2, 3};
    try {
        DecryptEnvelope(envelope, dest, u"key", AesKeySize::k256);
        ADD_FAILURE() << label << ": no exception";
    } catch (const std::exception& e) {
        // Comparing typeid rejects a derived type that a catch by type would let through.
        EXPECT_EQ(typeid(e), typeid(Expected)) << label << ": " << typeid(e).name();
        EXPECT_STREQ(e.what(), message) << label;
    }
    EXPECT_EQ(dest, (std::vector<std::uint8_t>{1, 2, 3})) << label << ": the destination changed";
}

struct KeyCase {
    const char* Name;
    std::u16string Text;
    AesKeySize Size;
    std::vector<std::uint8_t> Expected;
};

std::vector<std::uint8_t> Zeros(std::size_t size) {
    return std::vector<std::uint8_t>(size, 0);
}

// Pads the given bytes with zeros up to the key size.
std::vector<std::uint8_t> WithPrefix(std::vector<std::uint8_t> prefix, std::size_t size) {
    prefix.resize(size, 0);
    return prefix;
}

// The UTF-16LE bytes of ASCII text, for expected keys.
std::vector<std::uint8_t> AsciiUtf16Le(std::string_view text) {
    std::vector<std::uint8_t> out;
    for (const char c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
    }
    return out;
}

TEST(AesEnvelopeTest, MakesKeyFromTheFirstUnitCountBytes) {
    // The key copies as many bytes of the text's UTF-16LE form as the text has units, capped at
    // the key size, and fills the rest with zeros. "abc" has three units and so gives 61 00 62;
    // twenty units into a 32-byte key give their first 20 bytes.
    const KeyCase cases[] = {
        {"empty, 128", u"", AesKeySize::k128, Zeros(16)},
        {"empty, 192", u"", AesKeySize::k192, Zeros(24)},
        {"empty, 256", u"", AesKeySize::k256, Zeros(32)},
        {"three units give three bytes", u"abc", AesKeySize::k128, WithPrefix({'a', 0, 'b'}, 16)},
        {"little-endian units", u"\u0141\u00E9\u4E2D", AesKeySize::k192, WithPrefix({0x41, 0x01, 0xE9}, 24)},
        {"twenty units give their first ten", u"0123456789ABCDEFGHIJ", AesKeySize::k256,
         WithPrefix(AsciiUtf16Le("0123456789"), 32)},
        {"long text cut at 16 bytes",
         u"\u0100\u0302\u0504\u0706\u0908\u0B0A\u0D0C\u0F0E-and-much-more",
         AesKeySize::k128,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"long text cut at 24 bytes", u"0123456789AB-and-then-some-more", AesKeySize::k192,
         AsciiUtf16Le("0123456789AB")},
        {"long text cut at 32 bytes", u"0123456789ABCDEF-and-then-some-more", AesKeySize::k256,
         AsciiUtf16Le("0123456789ABCDEF")},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(MakeKeyBytes(c.Text, c.Size), c.Expected) << c.Name;
    }
}

// Below U+0100 a unit's high byte is zero, which the zero fill supplies anyway: 2k-1 and 2k units that share the
// first k units make the same key, and so do any two long texts that share the first K/2 units.
TEST(AesEnvelopeTest, TextsSharingTheCopiedBytesShareTheKey) {
    const std::u16string base = u"Passw\u00F6rd-\u00E9t\u00E9-0123456789";
    for (std::size_t k = 1; k <= 16; ++k) {
        const std::u16string shared = base.substr(0, k);
        // For k = 3 the odd text "Pasxx" copies P 00 a 00 s and the even text "Pasxxx" copies P 00
        // a 00 s 00; after the zero fill both keys match.
        const std::u16string odd = shared + std::u16string(k - 1, u'x');
        const std::u16string even = shared + std::u16string(k, u'y');
        EXPECT_EQ(MakeKeyBytes(odd, AesKeySize::k256), MakeKeyBytes(even, AesKeySize::k256)) << k;
    }
    // Sixteen units fill the 32-byte key exactly, and its first two units have non-zero high
    // bytes; the tails after them are never copied.
    const std::u16string sixteen = u"\u4E2D\u6587 sixteen units";
    ASSERT_EQ(sixteen.size(), 16u);
    const std::u16string first = sixteen + u"and then one tail";
    const std::u16string second = sixteen + u"and a quite different, longer tail";
    EXPECT_EQ(MakeKeyBytes(first, AesKeySize::k256), MakeKeyBytes(second, AesKeySize::k256));
    const auto plain = Pattern(40);
    // Text that gives the same key decrypts the other text's envelope.
    EXPECT_EQ(Decrypt(Encrypt(plain, first), second), plain);
    // A change in the 16th unit reaches the last two key bytes.
    const std::u16string changed = sixteen.substr(0, 15) + u"?" + u"and then one tail";
    EXPECT_NE(MakeKeyBytes(changed, AesKeySize::k256), MakeKeyBytes(first, AesKeySize::k256));
}

// Key text whose key bytes are 00 01 .. 0F and FIPS-197's plaintext: the body is FIPS-197's C.1 ciphertext.
TEST(AesEnvelopeTest, MatchesAFixedEnvelope) {
    // The first eight units give key bytes 00 to 0F for a 128-bit key; the rest of the text is
    // past the cap.
    const std::u16string keyText = u"\u0100\u0302\u0504\u0706\u0908\u0B0A\u0D0C\u0F0Eeight more";
    const std::vector<std::uint8_t> plain{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                          0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    // The envelope is the 8-byte length 16 followed by one encrypted block and nothing else.
    std::vector<std::uint8_t> expected = LengthField(16);
    expected.insert(expected.end(),
                    {0x69, 0xC4, 0xE0, 0xD8, 0x6A, 0x7B, 0x04, 0x30, 0xD8, 0xCD, 0xB7, 0x80, 0x70, 0xB4, 0xC5, 0x5A});
    EXPECT_EQ(Encrypt(plain, keyText, AesKeySize::k128), expected);
    EXPECT_EQ(Decrypt(expected, keyText, AesKeySize::k128), plain);
}

TEST(AesEnvelopeTest, CompletesTheLastBlockWithZeros) {
    // Seventeen bytes need two blocks: 8 + 32 = 40 bytes in all.
    const auto plain = Pattern(17);
    const auto envelope = Encrypt(plain, u"secret");
    ASSERT_EQ(envelope.size(), 8u + 32u);
    EXPECT_EQ(std::vector<std::uint8_t>(envelope.begin(), envelope.begin() + 8), LengthField(17));

    const auto key = MakeKeyBytes(u"secret", AesKeySize::k256);
    // The expected last block is the 17th plain byte followed by 15 zeros, encrypted on its own
    // under the same key with ECB.
    std::vector<std::uint8_t> tail(kAesBlockSize, 0);
    tail[0] = plain[16];
    std::vector<std::uint8_t> expectedTail(kAesBlockSize);
    PlatformCrypto().AesEcbEncrypt(key, tail, expectedTail);
    EXPECT_EQ(Block(std::span(envelope).subspan(8), 1), expectedTail);

    EXPECT_EQ(Decrypt(envelope, u"secret"), plain);
}

TEST(AesEnvelopeTest, AddsNoBlockToAWholeBlock) {
    const auto plain = Pattern(16);
    const auto envelope = Encrypt(plain, u"secret");
    // Sixteen bytes are one whole block, so no padding block is added.
    ASSERT_EQ(envelope.size(), 8u + 16u);
    EXPECT_EQ(Decrypt(envelope, u"secret"), plain);
}

TEST(AesEnvelopeTest, EncryptsEachBlockOnItsOwn) {
    std::vector<std::uint8_t> plain = Pattern(16);
    plain.insert(plain.end(), plain.begin(), plain.end());
    const auto envelope = Encrypt(plain, u"secret");
    ASSERT_EQ(envelope.size(), 8u + 32u);
    const std::span body = std::span(envelope).subspan(8);
    // Equal plain blocks give equal cipher blocks, so no block depends on the block before it.
    EXPECT_EQ(Block(body, 0), Block(body, 1));
    EXPECT_NE(Block(body, 0), Block(plain, 0));
}

TEST(AesEnvelopeTest, EmptyInputIsJustTheLength) {
    const auto envelope = Encrypt({}, u"secret");
    // Empty input gives only the 8-byte length field, holding zero.
    EXPECT_EQ(envelope, LengthField(0));
    EXPECT_TRUE(Decrypt(envelope, u"secret").empty());
}

TEST(AesEnvelopeTest, RoundTripsWithEveryKeySize) {
    for (const AesKeySize size : kAllSizes) {
        for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u, 65537u}) {
            const auto plain = Pattern(length, static_cast<std::uint8_t>(length));
            const auto envelope = Encrypt(plain, u"\u00C4pfel und Birnen", size);
            // The size is 8 plus the length rounded up to 16: 33 bytes give 8 + 48 = 56 and 65537
            // give 8 + 65552.
            EXPECT_EQ(envelope.size(), 8 + (length + 15) / 16 * 16);
            EXPECT_EQ(Decrypt(envelope, u"\u00C4pfel und Birnen", size), plain)
                << static_cast<int>(size) << ", " << length << " bytes";
        }
    }
    // The key size is part of the key: the same text under another size gives other blocks.
    const auto plain = Pattern(16);
    EXPECT_NE(Encrypt(plain, u"secret", AesKeySize::k128), Encrypt(plain, u"secret", AesKeySize::k256));
}

TEST(AesEnvelopeTest, AppendsToWhatTheDestinationHolds) {
    const auto plain = Pattern(21);
    const std::vector<std::uint8_t> prefix{0xDE, 0xAD, 0xBE, 0xEF};
    std::vector<std::uint8_t> encrypted = prefix;
    EncryptEnvelope(plain, encrypted, u"secret", AesKeySize::k192);
    const auto alone = Encrypt(plain, u"secret", AesKeySize::k192);
    ASSERT_EQ(encrypted.size(), prefix.size() + alone.size());
    EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), encrypted.begin()));
    // The new bytes start after the four bytes the destination already held.
    EXPECT_TRUE(std::equal(alone.begin(), alone.end(), encrypted.begin() + 4));

    std::vector<std::uint8_t> decrypted = prefix;
    DecryptEnvelope(alone, decrypted, u"secret", AesKeySize::k192);
    std::vector<std::uint8_t> expected = prefix;
    expected.insert(expected.end(), plain.begin(), plain.end());
    EXPECT_EQ(decrypted, expected);
}

TEST(AesEnvelopeTest, KeepsOnlyTheStoredLength) {
    // A stored length shorter than the body is honoured: the blocks after it are dropped.
    auto envelope = Encrypt(Pattern(40), u"secret");
    const auto field = LengthField(5);
    std::copy(field.begin(), field.end(), envelope.begin());
    EXPECT_EQ(Decrypt(envelope, u"secret"), Pattern(5));
}

// A length field followed by plain pattern bytes; the body is not real ciphertext, which is enough
// for checks that fail before any decryption.
std::vector<std::uint8_t> Envelope(std::int64_t length, std::size_t bodySize) {
    std::vector<std::uint8_t> out = LengthField(length);
    const auto body = Pattern(bodySize);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(AesEnvelopeTest, RejectsABodyThatIsNotWholeBlocks) {
    // A body that is not a multiple of 16 is rejected with EAESError, even when the length is also
    // damaged, as in the -1 and 33-byte case.
    ExpectDecryptError<EAESError>(Envelope(20, 20), kInvalidBufferSizeError, "20-byte body");
    ExpectDecryptError<EAESError>(Envelope(1, 1), kInvalidBufferSizeError, "1-byte body");
    ExpectDecryptError<EAESError>(Envelope(-1, 33), kInvalidBufferSizeError, "33-byte body, bad length");
}

TEST(AesEnvelopeTest, RejectsAShortSourceOrADamagedLength) {
    const std::vector<std::uint8_t> seven(7, 0);
    // Fewer than eight bytes, a negative length, or a length longer than the body each raise
    // runtime_error with the stream message.
    ExpectDecryptError<std::runtime_error>({}, kStreamReadError, "empty source");
    ExpectDecryptError<std::runtime_error>(seven, kStreamReadError, "7-byte source");
    ExpectDecryptError<std::runtime_error>(Envelope(-1, 16), kStreamReadError, "length -1");
    ExpectDecryptError<std::runtime_error>(Envelope(INT64_MIN, 16), kStreamReadError, "most negative length");
    ExpectDecryptError<std::runtime_error>(Envelope(17, 16), kStreamReadError, "length past the body");
    // An empty body is whole blocks, so here only the length check can fail.
    ExpectDecryptError<std::runtime_error>(Envelope(1, 0), kStreamReadError, "length with no body");
    // A length field that asks for an absurd allocation is refused before anything is sized from it.
    ExpectDecryptError<std::runtime_error>(Envelope(INT64_MAX, 32), kStreamReadError, "largest length");
    ExpectDecryptError<std::runtime_error>(Envelope(std::int64_t{1} << 40, 32), kStreamReadError, "one terabyte");
}

}  // namespace
}  // namespace norvane
