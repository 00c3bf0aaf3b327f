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
    const std::u16string digest = DigestStream(out);
    for (const char16_t unit : digest) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

bool DigestMatches(std::span<const std::uint8_t> covered, std::span<const std::uint8_t> stored) {
    const std::u16string digest = DigestStream(covered);
    for (std::size_t i = 0; i < kDigestTextUnits; ++i) {
        if (stored[2 * i] != (digest[i] & 0xFF) || stored[2 * i + 1] != (digest[i] >> 8)) {
            return false;
        }
    }
    return true;
}

void WriteFolder(std::vector<std::uint8_t>& out, const DataItem& folder) {
    WriteNodeRecord(out, folder);
    for (std::size_t i = 0; i < folder.Count(); ++i) {
        WriteNodeRecord(out, folder.ChildAt(i));
    }
}

DataItem* FindFolder(DataItem& root, std::u16string_view caption) {
    for (std::size_t i = 0; i < root.Count(); ++i) {
        DataItem& child = root.ChildAt(i);
        if (child.IsFolder() && EqualsIgnoringAsciiCase(child.Caption, caption)) {
            return &child;
        }
    }
    return nullptr;
}

bool HoldsSameText(const DataItem& folder, const ExchangeRecord& record) {
    for (std::size_t i = 0; i < folder.Count(); ++i) {
        const DataItem& text = folder.ChildAt(i);
        if (text.IsText() && text.Hint == record.Hint && EqualsIgnoringAsciiCase(text.Caption, record.Caption)) {
            return true;
        }
    }
    return false;
}

// The names of the current folder's texts, folded, so that each clash test is one look-up.
class TakenNames {
  public:
    void Reset(const DataItem& folder) {
        names_.clear();
        for (std::size_t i = 0; i < folder.Count(); ++i) {
            if (folder.ChildAt(i).IsText()) {
                names_.insert(FoldAsciiCase(folder.ChildAt(i).Caption));
            }
        }
    }

    bool Contains(std::u16string_view name) const { return names_.count(FoldAsciiCase(name)) != 0; }
    void Add(std::u16string_view name) { names_.insert(FoldAsciiCase(name)); }

  private:
    std::unordered_set<std::u16string> names_;
};

std::u16string FreeName(const std::u16string& caption, const TakenNames& taken) {
    std::u16string name = caption;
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
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(magic >> shift));
    }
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
    if (fileBytes.size() < kMagicSize + kDigestTextBytes || fileBytes[0] != (magic & 0xFF) ||
        fileBytes[1] != ((magic >> 8) & 0xFF) || fileBytes[2] != ((magic >> 16) & 0xFF) ||
        fileBytes[3] != (magic >> 24)) {
        throw ExchangeFileError("The file is not a Norvane exchange file.");
    }
    const std::size_t coveredSize = fileBytes.size() - kDigestTextBytes;
    if (!DigestMatches(fileBytes.first(coveredSize), fileBytes.subspan(coveredSize))) {
        throw ExchangeFileError("The exchange file is damaged: its check digest does not match its content.");
    }
    try {
        return ReadNodeRecords(fileBytes.subspan(kMagicSize, coveredSize - kMagicSize));
    } catch (const NodeRecordError& error) {
        throw ExchangeFileError(std::string("The exchange file is damaged: ") + error.what());
    }
}

ImportResult ImportData(std::span<const std::uint8_t> fileBytes, DataItem& root) {
    std::vector<ExchangeRecord> records;
    try {
        records = ReadExchangeRecords(fileBytes);
    } catch (const ExchangeFileError&) {
        return {ImportStatus::FormatError};
    }
    ImportResult result{ImportStatus::Imported};
    DataItem* current = nullptr;
    TakenNames taken;
    for (ExchangeRecord& record : records) {
        if (record.ImageIndex == kImageIndexFolder) {
            current = FindFolder(root, record.Caption);
            if (current == nullptr) {
                current = &root.Append(std::make_unique<DataItem>(std::move(record.Caption), std::move(record.Hint),
                                                                  kImageIndexFolder, record.Tag, record.HelpContext));
            }
            taken.Reset(*current);
            result.LastFolder = current;
        } else if (record.ImageIndex == kImageIndexText && current != nullptr && !HoldsSameText(*current, record)) {
            std::u16string name = FreeName(record.Caption, taken);
            taken.Add(name);
            current->Append(std::make_unique<DataItem>(std::move(name), std::move(record.Hint), kImageIndexText,
                                                       record.Tag, record.HelpContext));
        }
    }
    return result;
}

}  // namespace norvane
