// The exchange file: export of folders with their texts, and the merging import.
#include "core/ExchangeFile.h"

#include <string>
#include <unordered_set>

#include "core/DataFile.h"
#include "core/Digest.h"
#include "core/TextCompare.h"

namespace norvane {
namespace {

constexpr std::size_t kMagicSize = 4;

void PutDigest(std::vector<std::uint8_t>& out) {
    // The digest covers every byte written so far, magic included, and is appended as 32 UTF-16
    // units, low byte first, adding 64 bytes.
    const std::u16string digest = DigestStream(out);
    for (const char16_t unit : digest) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

bool DigestMatches(std::span<const std::uint8_t> covered, std::span<const std::uint8_t> stored) {
    const std::u16string digest = DigestStream(covered);
    for (std::size_t i = 0; i < kDigestTextUnits; ++i) {
        // The caller has already checked that at least kDigestTextBytes remain, and the bytes are
        // compared in the order PutDigest writes them.
        if (stored[2 * i] != (digest[i] & 0xFF) || stored[2 * i + 1] != (digest[i] >> 8)) {
            return false;
        }
    }
    return true;
}

void WriteFolder(std::vector<std::uint8_t>& out, const DataItem& folder) {
    // The folder's own record comes first, then one record for each direct child; nodes deeper
    // than that are not written.
    WriteNodeRecord(out, folder);
    for (std::size_t i = 0; i < folder.Count(); ++i) {
        WriteNodeRecord(out, folder.ChildAt(i));
    }
}

// Only folders directly below the root are searched, and their captions are compared ignoring
// ASCII case; the first match wins.
DataItem* FindFolder(DataItem& root, std::u16string_view caption) {
    for (std::size_t i = 0; i < root.Count(); ++i) {
        DataItem& child = root.ChildAt(i);
        if (child.IsFolder() && EqualsIgnoringAsciiCase(child.Caption, caption)) {
            return &child;
        }
    }
    return nullptr;
}

// The current folder's texts, folded, so that each clash test and each duplicate test is one look-up: the merge
// stays linear in the number of texts.
class TakenNames {
  public:
    // Called for each folder record, so clashes are tested only against the texts of the folder
    // being merged into. Children that are not texts are left out.
    void Reset(const DataItem& folder) {
        names_.clear();
        texts_.clear();
        for (std::size_t i = 0; i < folder.Count(); ++i) {
            const DataItem& text = folder.ChildAt(i);
            if (text.IsText()) {
                Add(text.Caption, text.Hint);
            }
        }
    }

    // Two names that differ only in ASCII case count as the same name.
    bool Contains(std::u16string_view name) const { return names_.count(FoldAsciiCase(name)) != 0; }
    // A text of the same name, ignoring ASCII case, with exactly this text info.
    bool HoldsSameText(std::u16string_view name, std::u16string_view hint) const {
        return texts_.count(TextKey(name, hint)) != 0;
    }
    void Add(std::u16string_view name, std::u16string_view hint) {
        names_.insert(FoldAsciiCase(name));
        texts_.insert(TextKey(name, hint));
    }

  private:
    // The folded name's length leads, so no name and text info pair can read as another.
    static std::u16string TextKey(std::u16string_view name, std::u16string_view hint) {
        std::u16string key;
        key.reserve(2 + name.size() + hint.size());
        // The length is split across two units so that names longer than 65535 units still give
        // distinct keys. Name "ab" with info "c" gives 0, 2, a, b, c, while name "abc" with empty
        // info gives 0, 3, a, b, c.
        key.push_back(static_cast<char16_t>(name.size() >> 16));
        key.push_back(static_cast<char16_t>(name.size() & 0xFFFF));
        key += FoldAsciiCase(name);
        key += hint;
        return key;
    }

    std::unordered_set<std::u16string> names_;
    std::unordered_set<std::u16string> texts_;
};

std::u16string FreeName(const std::u16string& caption, const TakenNames& taken) {
    std::u16string name = caption;
    // The bare caption is tried first, then numbered forms. With "Mail" and "Mail (1)" taken, the
    // result is "Mail (2)".
    for (int n = 1; taken.Contains(name); ++n) {
        const std::string number = std::to_string(n);
        name = caption + u" (" + std::u16string(number.begin(), number.end()) + u")";
    }
    return name;
}

}  // namespace

std::vector<std::uint8_t> ExportData(const DataItem& folderOrRoot, bool isRoot) {
    std::vector<std::uint8_t> out;
    const auto magic = static_cast<std::uint32_t>(kExchangeMagic);
    // The magic is written as four bytes, lowest byte first; ReadExchangeRecords checks it in the
    // same order.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(magic >> shift));
    }
    // A root export writes every top-level child as a folder, and a folder export writes just that
    // one.
    if (isRoot) {
        for (std::size_t i = 0; i < folderOrRoot.Count(); ++i) {
            WriteFolder(out, folderOrRoot.ChildAt(i));
        }
    } else {
        WriteFolder(out, folderOrRoot);
    }
    PutDigest(out);
    return out;
}

std::vector<ExchangeRecord> ReadExchangeRecords(std::span<const std::uint8_t> fileBytes) {
    const auto magic = static_cast<std::uint32_t>(kExchangeMagic);
    // The smallest accepted file is the magic followed by the digest, which holds no records at
    // all.
    if (fileBytes.size() < kMagicSize + kDigestTextBytes || fileBytes[0] != (magic & 0xFF) ||
        fileBytes[1] != ((magic >> 8) & 0xFF) || fileBytes[2] != ((magic >> 16) & 0xFF) ||
        fileBytes[3] != (magic >> 24)) {
        throw ExchangeFileError("The file is not a Norvane exchange file.");
    }
    // The digest covers everything before the last 64 bytes: the magic and all records.
    const std::size_t coveredSize = fileBytes.size() - kDigestTextBytes;
    if (!DigestMatches(fileBytes.first(coveredSize), fileBytes.subspan(coveredSize))) {
        throw ExchangeFileError("The exchange file is damaged: its check digest does not match its content.");
    }
    try {
        return ReadNodeRecords(fileBytes.subspan(kMagicSize, coveredSize - kMagicSize));
    } catch (const NodeRecordError& error) {
        // Record errors are rewrapped so that callers see only ExchangeFileError.
        throw ExchangeFileError(std::string("The exchange file is damaged: ") + error.what());
    }
}

ImportResult ImportData(std::span<const std::uint8_t> fileBytes, DataItem& root) {
    std::vector<ExchangeRecord> records;
    try {
        records = ReadExchangeRecords(fileBytes);
    } catch (const ExchangeFileError&) {
        // The reason for the failure is dropped; the caller learns only that the file could not be
        // read.
        return {ImportStatus::FormatError};
    }
    ImportResult result{ImportStatus::Imported};
    // Texts that come before the first folder record have no folder to join and are skipped.
    DataItem* current = nullptr;
    TakenNames taken;
    for (ExchangeRecord& record : records) {
        if (record.ImageIndex == kImageIndexFolder) {
            current = FindFolder(root, record.Caption);
            if (current == nullptr) {
                // A folder that already exists keeps its own hint, list width and help context;
                // the record's values are used only for a new folder.
                current = &root.Append(std::make_unique<DataItem>(std::move(record.Caption), std::move(record.Hint),
                                                                  kImageIndexFolder, record.Tag, record.HelpContext));
            }
            taken.Reset(*current);
            result.LastFolder = current;
        } else if (record.ImageIndex == kImageIndexText && current != nullptr &&
                   !taken.HoldsSameText(record.Caption, record.Hint)) {
            std::u16string name = FreeName(record.Caption, taken);
            // The new name is recorded so that later records in the same file clash with it too.
            taken.Add(name, record.Hint);
            current->Append(std::make_unique<DataItem>(std::move(name), std::move(record.Hint), kImageIndexText,
                                                       record.Tag, record.HelpContext));
        }
    }
    // LastFolder points at the folder of the last folder record read.
    return result;
}

}  // namespace norvane
