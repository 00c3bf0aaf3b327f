// The data file's byte layers, built and taken apart in memory. From the outside in:
//   file = H1 + envelope(P)          H1: DigestText(password) as 32 UTF-16LE units
//   P    = H1 + H2 + B (UTF-16LE)    H2: DigestText(B)
//   B    = Base64 of E               76-character lines ended by CR LF
//   E    = envelope(Z)               AES-256 envelope under the password
//   Z    = zlib stream of T
//   T    = node records in tree order: each folder followed by its texts
// Writing the bytes to disk is left to the caller.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataTree.h"

namespace norvane {

// A data file that cannot be read. The message says what is wrong ("The data file is damaged: a record is cut
// short.").
class DataFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class LoadResult { Loaded, PasswordMismatch, ContentMismatch };

void WriteNodeRecord(std::vector<std::uint8_t>& out, const DataItem& node);
// T: the root's children, each followed by its own children.
std::vector<std::uint8_t> TreeToRecords(const DataItem& root);
// The whole file's bytes.
std::vector<std::uint8_t> BuildDataFile(const DataItem& root, std::u16string_view password);

// The single layers, for callers and tests that assemble or check one of them.
// T -> Z (zlib, level 6).
std::vector<std::uint8_t> CompressRecords(std::span<const std::uint8_t> records);
// Z -> T. Raises DataFileError with zlib's message for a broken stream, and for one that expands beyond
// kMaxRecordsSize.
std::vector<std::uint8_t> InflateRecords(std::span<const std::uint8_t> compressed);
// Z -> B.
std::u16string EncryptContent(std::span<const std::uint8_t> compressed, std::u16string_view password);
// B -> P.
std::vector<std::uint8_t> BuildPayload(std::u16string_view content, std::u16string_view password);
// P -> the file.
std::vector<std::uint8_t> AddOuterLayer(std::span<const std::uint8_t> payload, std::u16string_view password);

inline constexpr std::size_t kMaxRecordsSize = std::size_t{512} << 20;

// Compares the file's first 64 bytes with DigestText(password); a file shorter than that gives false.
bool IsPasswordCorrect(std::span<const std::uint8_t> fileBytes, std::u16string_view password);

// Whether the bytes begin with a digest as the data file stores it: 32 upper-case hexadecimal digits in UTF-16LE.
bool StartsWithDigestText(std::span<const std::uint8_t> bytes);

// What the file's structure says before any password is tried.
enum class DataFileShape {
    // Some password may open it.
    Plausible,
    // Shorter than H1 and the envelope's length field.
    TooShort,
    // H1 is not a digest (so no password's digest matches it), or the envelope cannot hold a payload with its two
    // digests: no password opens it.
    NotADataFile,
};
DataFileShape CheckDataFileShape(std::span<const std::uint8_t> fileBytes);

// The file -> P. Raises DataFileError for a file too short to hold H1 and an envelope's length field, and passes on
// the envelope's own errors (EAESError, std::runtime_error) for a damaged envelope.
std::vector<std::uint8_t> RemoveOuterLayer(std::span<const std::uint8_t> fileBytes, std::u16string_view password);

// P -> the tree, appended to `root`. PasswordMismatch when P does not begin with the password's digest (P shorter
// than 64 bytes included); ContentMismatch when H2 is not the digest of the rest (fewer than 32 units left
// included); nothing is loaded then. Raises DataFileError for a damaged content and passes on the envelope's
// errors; `root` is unchanged then too.
LoadResult ReadDataFromStream(std::span<const std::uint8_t> payload, std::u16string_view password, DataItem& root);

// T -> nodes appended to `root`. A folder record starts a new folder (its stored Hint is discarded), a text record
// goes to the latest folder (dropped before the first one), any other record is skipped. Raises DataFileError for
// a damaged record and then appends nothing.
void ParseNodeRecords(std::span<const std::uint8_t> records, DataItem& root);

// RemoveOuterLayer, then ReadDataFromStream.
LoadResult LoadDataFile(std::span<const std::uint8_t> fileBytes, std::u16string_view password, DataItem& root);

}  // namespace norvane
