// The exchange file (".nvpak"), the plain form in which folders and texts leave one library and join another:
// the int32 magic 0x65432332, node records as in the data file, then the DigestStream of everything before it as
// 32 UTF-16LE units. It carries no password.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/DataTree.h"
#include "core/NodeRecord.h"

namespace norvane {

inline constexpr std::int32_t kExchangeMagic = 0x65432332;

using ExchangeRecord = NodeRecord;

// An exchange file that cannot be read; the message says why.
class ExchangeFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class ImportStatus { Imported, FormatError };

struct ImportResult {
    ImportStatus Status;
    // The folder the last folder record was merged into or created as; null when the file held none.
    DataItem* LastFolder = nullptr;
};

// With `isRoot`, every folder of the root followed by its texts; otherwise the folder and its texts.
std::vector<std::uint8_t> ExportData(const DataItem& folderOrRoot, bool isRoot);

// The records in file order. Raises ExchangeFileError when the magic or the digest is wrong (a file shorter than
// both together included) or a record is damaged.
std::vector<ExchangeRecord> ReadExchangeRecords(std::span<const std::uint8_t> fileBytes);

// Merges the file into the tree: a folder record joins the first folder whose Caption matches ignoring ASCII case
// (that folder keeps its own fields) or is appended as a new folder; a text record joins the current folder unless
// one of its texts has the same Caption (ignoring ASCII case) and the same Hint, renamed "Caption (n)" while its
// name is taken; texts before any folder record and unknown records are skipped. FormatError, with the tree
// unchanged, for any file ReadExchangeRecords refuses.
ImportResult ImportData(std::span<const std::uint8_t> fileBytes, DataItem& root);

}  // namespace norvane
