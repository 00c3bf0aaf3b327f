// libFuzzer target for the exchange file import. The first input byte picks the form: the rest as a whole file,
// or the rest as the record section, given the magic and the right digest so that the record parser is reached.
// A refused file must leave the tree as it was; an accepted one may only append.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/Digest.h"
#include "core/ExchangeFile.h"
#include "core/TextCompare.h"

namespace {

using norvane::DataItem;
using norvane::ExchangeFileError;
using norvane::ImportStatus;

// Assertions must survive release builds, so they do not use assert().
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool SameNode(const DataItem& a, const DataItem& b) {
    return a.Caption == b.Caption && a.Hint == b.Hint && a.ImageIndex == b.ImageIndex && a.Tag == b.Tag &&
           a.HelpContext == b.HelpContext;
}

// A library with a case clash and a numbered name already in it, so merges and renames have something to meet.
void FillLibrary(DataItem& root) {
    DataItem& mail = root.Append(norvane::MakeFolder(u"Mail", u"mine", 260, 36));
    mail.Append(norvane::MakeText(u"Note", u"AQAAAA==", 0));
    mail.Append(norvane::MakeText(u"note (1)", u"AgAAAA==", 0));
    root.Append(norvane::MakeFolder(u"Caf\u00E9", u"", 200, 24));
}

std::vector<std::uint8_t> WithMagicAndDigest(std::span<const std::uint8_t> records) {
    std::vector<std::uint8_t> file{0x32, 0x23, 0x43, 0x65};
    file.insert(file.end(), records.begin(), records.end());
    const std::u16string digest = norvane::DigestStream(file);
    for (const char16_t unit : digest) {
        file.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        file.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return file;
}

void CheckImport(std::span<const std::uint8_t> file) {
    DataItem before;
    FillLibrary(before);
    DataItem root;
    FillLibrary(root);

    std::size_t textRecords = 0;
    bool readable = true;
    try {
        for (const norvane::ExchangeRecord& record : norvane::ReadExchangeRecords(file)) {
            textRecords += record.ImageIndex == norvane::kImageIndexText ? 1 : 0;
        }
    } catch (const ExchangeFileError& error) {
        Require(error.what()[0] != '\0', "an error without a message");
        readable = false;
    }

    const norvane::ImportResult result = norvane::ImportData(file, root);
    Require((result.Status == ImportStatus::Imported) == readable, "import and reader disagree on the file");
    if (!readable) {
        Require(result.LastFolder == nullptr, "a refused file named a folder");
    } else if (result.LastFolder != nullptr) {
        Require(result.LastFolder->Parent() == &root && result.LastFolder->IsFolder(), "last folder is not a folder");
    }

    // Everything that was there stays in place; only appends are allowed.
    Require(root.Count() >= before.Count(), "folders were lost");
    std::size_t added = 0;
    for (std::size_t i = 0; i < root.Count(); ++i) {
        const DataItem& folder = root.ChildAt(i);
        Require(folder.Parent() == &root && folder.IsFolder(), "a top-level node is not a linked folder");
        const std::size_t oldTexts = i < before.Count() ? before.ChildAt(i).Count() : 0;
        if (i < before.Count()) {
            Require(SameNode(folder, before.ChildAt(i)), "an existing folder changed");
        }
        Require(folder.Count() >= oldTexts, "texts were lost");
        for (std::size_t j = 0; j < folder.Count(); ++j) {
            const DataItem& text = folder.ChildAt(j);
            Require(text.Parent() == &folder && text.IsText(), "a text is not linked as a text");
            if (j < oldTexts) {
                Require(SameNode(text, before.ChildAt(i).ChildAt(j)), "an existing text changed");
                continue;
            }
            ++added;
            for (std::size_t k = 0; k < j; ++k) {
                Require(!norvane::EqualsIgnoringAsciiCase(folder.ChildAt(k).Caption, text.Caption),
                        "an imported text took a name already in its folder");
            }
        }
    }
    Require(readable || (root.Count() == before.Count() && added == 0), "a refused file changed the tree");
    Require(added <= textRecords, "more texts than text records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        CheckImport(rest);
    } else {
        CheckImport(WithMagicAndDigest(rest));
    }
    return 0;
}
