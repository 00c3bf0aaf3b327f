// The data file's byte layers: records, zlib, the inner envelope, Base64 with its digest, the outer envelope.
#include "core/DataFile.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#define ZLIB_CONST
#include <zlib.h>

#include "core/AesEnvelope.h"
#include "core/Base64.h"
#include "core/Crypto.h"
#include "core/Digest.h"
#include "core/NodeRecord.h"

namespace norvane {
namespace {

// The level given to compress2; the reader does not depend on it.
constexpr int kCompressionLevel = 6;
constexpr AesKeySize kKeySize = AesKeySize::k256;
// The envelope starts with an 8-byte little-endian length; CheckDataFileShape reads it byte 7
// first, down to byte 0.
constexpr std::size_t kEnvelopeLengthSize = 8;
// zlib counts in 32-bit units; bigger spans go in and out in pieces of this size.
constexpr std::size_t kZlibChunk = std::size_t{1} << 30;
constexpr char kDamaged[] = "The data file is damaged: ";

// Low byte, then high byte: u'A' (0x0041) becomes 41 00.
void PutUtf16(std::vector<std::uint8_t>& out, std::u16string_view text) {
    out.reserve(out.size() + 2 * text.size());
    for (const char16_t unit : text) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

// Whole units only: an odd trailing byte is ignored.
std::u16string Utf16Units(std::span<const std::uint8_t> bytes) {
    // Five bytes make two units; index 2*i+1 stays in range because the count is rounded down.
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return text;
}

// H1 of the layout: the password's digest text in UTF-16LE.
std::vector<std::uint8_t> PasswordHeader(std::u16string_view password) {
    std::vector<std::uint8_t> header;
    PutUtf16(header, DigestText(password));
    return header;
}

bool StartsWithPasswordDigest(std::span<const std::uint8_t> bytes, std::u16string_view password) {
    // The size test comes first because first() on a shorter span would read out of range.
    return bytes.size() >= kDigestTextBytes && Utf16Units(bytes.first(kDigestTextBytes)) == DigestText(password);
}

// An out-of-memory code becomes std::bad_alloc, so a lack of memory is not reported as a damaged
// file. Any other code gives a message such as "The data file is damaged: data error (incorrect
// header check)."
[[noreturn]] void ThrowZlibError(int code, const char* detail) {
    if (code == Z_MEM_ERROR) {
        throw std::bad_alloc();
    }
    std::string message = std::string(kDamaged) + zError(code);
    if (detail != nullptr) {
        message += std::string(" (") + detail + ")";
    }
    throw DataFileError(message + ".");
}

// Held by a unique_ptr, this makes inflateEnd release zlib's state on every exit from
// InflateRecords, thrown errors included.
struct InflateEnd {
    void operator()(z_stream* stream) const { inflateEnd(stream); }
};

}  // namespace

// A folder's Hint is written too, although ParseNodeRecords discards it on reading.
void WriteNodeRecord(std::vector<std::uint8_t>& out, const DataItem& node) {
    AppendNodeRecord(out, node.ImageIndex, node.Tag, node.HelpContext, node.Caption, node.Hint);
}

// Only two levels are written: the root's children and their children. Deeper nodes are not
// written.
std::vector<std::uint8_t> TreeToRecords(const DataItem& root) {
    // Sized once up front: appending record by record to an exactly reserved buffer would copy it every time.
    std::size_t size = 0;
    for (std::size_t i = 0; i < root.Count(); ++i) {
        const DataItem& folder = root.ChildAt(i);
        // Fixed part plus two bytes per UTF-16 unit of Caption and Hint. If this falls short, the
        // vector still grows, at the cost of a reallocation.
        size += kNodeRecordFixedBytes + 2 * (folder.Caption.size() + folder.Hint.size());
        for (std::size_t j = 0; j < folder.Count(); ++j) {
            const DataItem& text = folder.ChildAt(j);
            size += kNodeRecordFixedBytes + 2 * (text.Caption.size() + text.Hint.size());
        }
    }
    std::vector<std::uint8_t> records;
    records.reserve(size);
    for (std::size_t i = 0; i < root.Count(); ++i) {
        const DataItem& folder = root.ChildAt(i);
        WriteNodeRecord(records, folder);
        for (std::size_t j = 0; j < folder.Count(); ++j) {
            WriteNodeRecord(records, folder.ChildAt(j));
        }
    }
    return records;
}

std::vector<std::uint8_t> CompressRecords(std::span<const std::uint8_t> records) {
    // The reader refuses more than this, so a larger library must not be written in the first place.
    if (records.size() > kMaxRecordsSize) {
        throw DataFileError("The library is too large to be saved.");
    }
    // Checking against the cap first keeps the size within uLong. compressBound gives the worst
    // case, so compress2 always has room. size goes in as the capacity and comes back as the
    // length written, which the resize keeps.
    uLongf size = compressBound(static_cast<uLong>(records.size()));
    std::vector<std::uint8_t> compressed(size);
    const int code =
        compress2(compressed.data(), &size, records.data(), static_cast<uLong>(records.size()), kCompressionLevel);
    if (code != Z_OK) {
        ThrowZlibError(code, nullptr);
    }
    compressed.resize(size);
    return compressed;
}

std::vector<std::uint8_t> InflateRecords(std::span<const std::uint8_t> compressed) {
    z_stream stream{};
    // A zero-initialised stream leaves zalloc, zfree and opaque null, so zlib uses its default
    // allocator.
    const int initCode = inflateInit(&stream);
    if (initCode != Z_OK) {
        ThrowZlibError(initCode, stream.msg);
    }
    const std::unique_ptr<z_stream, InflateEnd> end(&stream);

    // No stored size is trusted: the buffer starts from the input's size and doubles up to the cap.
    std::vector<std::uint8_t> out(std::clamp<std::size_t>(4 * compressed.size(), 4096, kMaxRecordsSize + 1));
    std::size_t inPos = 0;
    std::size_t outSize = 0;
    for (;;) {
        // A new piece is handed over only when zlib has used up the last one. Pieces of at most
        // kZlibChunk fit avail_in's 32 bits.
        if (stream.avail_in == 0 && inPos < compressed.size()) {
            const std::size_t piece = std::min(compressed.size() - inPos, kZlibChunk);
            stream.next_in = compressed.data() + inPos;
            stream.avail_in = static_cast<uInt>(piece);
            inPos += piece;
        }
        // The buffer is full. Once it is already at the cap plus one, the content is too large;
        // otherwise it doubles, e.g. 4096 to 8192, and is clamped at the cap plus one.
        if (outSize == out.size()) {
            if (out.size() > kMaxRecordsSize) {
                throw DataFileError("The data file is damaged: its content expands beyond 512 MB.");
            }
            out.resize(std::min(2 * out.size(), kMaxRecordsSize + 1));
        }
        const auto room = static_cast<uInt>(std::min(out.size() - outSize, kZlibChunk));
        stream.next_out = out.data() + outSize;
        stream.avail_out = room;
        const int code = inflate(&stream, Z_NO_FLUSH);
        // Only the bytes zlib produced in this call are counted.
        outSize += room - stream.avail_out;
        if (code == Z_STREAM_END) {
            break;
        }
        // A Z_BUF_ERROR with every input byte handed over and used means the stream ends early.
        // Otherwise the loop supplies more input or room and calls inflate again.
        if (code == Z_BUF_ERROR && stream.avail_in == 0 && inPos == compressed.size()) {
            throw DataFileError("The data file is damaged: buffer error (the compressed data ends early).");
        }
        if (code != Z_OK && code != Z_BUF_ERROR) {
            ThrowZlibError(code, stream.msg);
        }
    }
    // The stream may end with exactly the cap plus one bytes, which the growth test above never
    // saw.
    if (outSize > kMaxRecordsSize) {
        throw DataFileError("The data file is damaged: its content expands beyond 512 MB.");
    }
    out.resize(outSize);
    return out;
}

// The Base64 text is pure ASCII, so each char widens to one char16_t unchanged.
std::u16string EncryptContent(std::span<const std::uint8_t> compressed, std::u16string_view password) {
    std::vector<std::uint8_t> envelope;
    EncryptEnvelope(compressed, envelope, password, kKeySize);
    const std::string base64 = Base64Encode(envelope);
    return {base64.begin(), base64.end()};
}

// P = H1, then H2 (the digest of B), then B, all in UTF-16LE.
std::vector<std::uint8_t> BuildPayload(std::u16string_view content, std::u16string_view password) {
    std::vector<std::uint8_t> payload = PasswordHeader(password);
    PutUtf16(payload, DigestText(content));
    PutUtf16(payload, content);
    return payload;
}

// H1 is placed first, and the same vector is passed to EncryptEnvelope.
std::vector<std::uint8_t> AddOuterLayer(std::span<const std::uint8_t> payload, std::u16string_view password) {
    std::vector<std::uint8_t> file = PasswordHeader(password);
    EncryptEnvelope(payload, file, password, kKeySize);
    return file;
}

// Built from the inside out: T, Z, B, P, then the file. The same password digest appears as H1 at
// both layers.
std::vector<std::uint8_t> BuildDataFile(const DataItem& root, std::u16string_view password) {
    const std::vector<std::uint8_t> compressed = CompressRecords(TreeToRecords(root));
    return AddOuterLayer(BuildPayload(EncryptContent(compressed, password), password), password);
}

// Nothing is decrypted: only the leading digest text is compared.
bool IsPasswordCorrect(std::span<const std::uint8_t> fileBytes, std::u16string_view password) {
    return StartsWithPasswordDigest(fileBytes, password);
}

// Each of the 32 units must be 0-9 or A-F with a zero high byte, so lowercase digits fail. For
// example, "0A" must be stored as 30 00 41 00.
bool StartsWithDigestText(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kDigestTextBytes) {
        return false;
    }
    for (std::size_t i = 0; i < kDigestTextBytes; i += 2) {
        const std::uint8_t low = bytes[i];
        const bool hex = (low >= '0' && low <= '9') || (low >= 'A' && low <= 'F');
        if (!hex || bytes[i + 1] != 0) {
            return false;
        }
    }
    return true;
}

// The first test keeps the subtraction for body from wrapping below zero. The body must be whole
// AES blocks, hold the stated length, and have room for H1 and H2 (two digest texts). Example: the
// length bytes 80 00 00 00 00 00 00 00 give 128, which passes with a 128-byte body.
DataFileShape CheckDataFileShape(std::span<const std::uint8_t> fileBytes) {
    if (fileBytes.size() < kDigestTextBytes + kEnvelopeLengthSize) {
        return DataFileShape::TooShort;
    }
    if (!StartsWithDigestText(fileBytes)) {
        return DataFileShape::NotADataFile;
    }
    // The same limits the envelope's reader applies, and the payload's two digests, which every password's
    // reader needs: a file outside them fails under any password.
    const std::span<const std::uint8_t> envelope = fileBytes.subspan(kDigestTextBytes);
    std::uint64_t length = 0;
    for (std::size_t i = kEnvelopeLengthSize; i-- > 0;) {
        length = (length << 8) | envelope[i];
    }
    const std::size_t body = envelope.size() - kEnvelopeLengthSize;
    if (body % kAesBlockSize != 0 || length > body || length < 2 * kDigestTextBytes) {
        return DataFileShape::NotADataFile;
    }
    return DataFileShape::Plausible;
}

// The length test keeps subspan in range; DecryptEnvelope checks the rest of the envelope.
std::vector<std::uint8_t> RemoveOuterLayer(std::span<const std::uint8_t> fileBytes, std::u16string_view password) {
    if (fileBytes.size() < kDigestTextBytes + kEnvelopeLengthSize) {
        throw DataFileError("The data file is damaged: it is too short to hold its header.");
    }
    std::vector<std::uint8_t> payload;
    DecryptEnvelope(fileBytes.subspan(kDigestTextBytes), payload, password, kKeySize);
    return payload;
}

LoadResult ReadDataFromStream(std::span<const std::uint8_t> payload, std::u16string_view password, DataItem& root) {
    if (!StartsWithPasswordDigest(payload, password)) {
        return LoadResult::PasswordMismatch;
    }
    // Worked on as UTF-16LE bytes throughout: the content is the bulk of the file and needs no conversion.
    const std::span<const std::uint8_t> rest = payload.subspan(kDigestTextBytes);
    // An odd trailing byte is not counted.
    const std::size_t units = rest.size() / 2;
    if (units < kDigestTextUnits) {
        return LoadResult::ContentMismatch;
    }
    // The content is everything after H2, in whole units: a 200-byte rest is 100 units, so the
    // content is 136 bytes.
    const std::span<const std::uint8_t> content = rest.subspan(kDigestTextBytes, 2 * (units - kDigestTextUnits));
    // The digest is taken straight from the UTF-16LE bytes, so the content is never converted into
    // a string.
    if (Utf16Units(rest.first(kDigestTextBytes)) != DigestTextOfUtf16Le(content)) {
        return LoadResult::ContentMismatch;
    }
    std::vector<std::uint8_t> compressed;
    // The zero high bytes are skipped like any other byte outside the alphabet.
    DecryptEnvelope(Base64DecodeLenient(content), compressed, password, kKeySize);
    // If inflating or parsing throws, nothing has been appended to root, since ParseNodeRecords
    // attaches only at its end.
    ParseNodeRecords(InflateRecords(compressed), root);
    return LoadResult::Loaded;
}

// A NodeRecordError becomes a DataFileError with the "damaged" prefix and the record error's own
// text.
void ParseNodeRecords(std::span<const std::uint8_t> records, DataItem& root) {
    std::vector<NodeRecord> parsed;
    try {
        parsed = ReadNodeRecords(records);
    } catch (const NodeRecordError& error) {
        throw DataFileError(kDamaged + std::string(error.what()));
    }
    // Built aside and attached at the end, so that nothing reaches the tree unless all of it was read.
    std::vector<std::unique_ptr<DataItem>> folders;
    for (NodeRecord& record : parsed) {
        // A folder gets an empty Hint, whatever the record holds.
        if (record.ImageIndex == kImageIndexFolder) {
            folders.push_back(std::make_unique<DataItem>(std::move(record.Caption), std::u16string(), kImageIndexFolder,
                                                         record.Tag, record.HelpContext));
        } else if (record.ImageIndex == kImageIndexText && !folders.empty()) {
            folders.back()->Append(std::make_unique<DataItem>(std::move(record.Caption), std::move(record.Hint),
                                                              kImageIndexText, record.Tag, record.HelpContext));
        }
    }
    // Folders are appended in file order, after the records they were built from.
    for (std::unique_ptr<DataItem>& folder : folders) {
        root.Append(std::move(folder));
    }
}

// Errors from RemoveOuterLayer pass through unchanged; the LoadResult comes from
// ReadDataFromStream.
LoadResult LoadDataFile(std::span<const std::uint8_t> fileBytes, std::u16string_view password, DataItem& root) {
    return ReadDataFromStream(RemoveOuterLayer(fileBytes, password), password, root);
}

}  // namespace norvane
