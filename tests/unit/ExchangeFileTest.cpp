// Tests for the exchange file: its layout, the merge rules of the import, and refusal of any changed or foreign
// file without touching the tree.
#include "core/ExchangeFile.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TreeDump.h"
#include "core/DataFile.h"
#include "core/Digest.h"
#include "core/TextCompare.h"

namespace norvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Magic, the given records, and the right digest: a file as another library would write it.
Bytes ExchangeFileOf(const Bytes& records) {
    // Sized up front: GCC 12 at -O3 warns falsely about inserting into a four-byte vector.
    Bytes file(4 + records.size() + kDigestTextBytes);
    // The four-byte magic that opens every exchange file; these tests compare it but never
    // interpret it.
    const Bytes magic{0x32, 0x23, 0x43, 0x65};
    std::copy(magic.begin(), magic.end(), file.begin());
    std::copy(records.begin(), records.end(), file.begin() + 4);
    // The digest covers the magic and the records and is written after them as UTF-16LE text, so
    // the file is 4 + records + kDigestTextBytes bytes long.
    const std::size_t covered = 4 + records.size();
    const Bytes digest = Utf16Le(DigestStream(std::span<const std::uint8_t>(file).first(covered)));
    std::copy(digest.begin(), digest.end(), file.begin() + static_cast<std::ptrdiff_t>(covered));
    return file;
}

// Concatenates each node's record in the order given, so a list with a folder followed by its
// texts builds the same flat sequence an export writes.
Bytes Records(std::initializer_list<const DataItem*> nodes) {
    Bytes records;
    for (const DataItem* node : nodes) {
        WriteNodeRecord(records, *node);
    }
    return records;
}

// Two folders: Mail with two texts, and a folder with a non-ASCII caption holding one text whose
// caption includes a surrogate pair. Both matter for case folding and encoding.
std::unique_ptr<DataItem> Library() {
    auto root = std::make_unique<DataItem>();
    DataItem& mail = root->Append(MakeFolder(u"Mail", u"mine", 260, 36));
    mail.Append(MakeText(u"Note", u"AQAAAA==", 0));
    mail.Append(MakeText(u"Greeting", u"AgAAAA==", 0));
    DataItem& cafe = root->Append(MakeFolder(u"Caf\u00E9", u"", 200, 24));
    cafe.Append(MakeText(u"Men\u00FC \U0001F600", u"AwAAAA==", 0));
    return root;
}

// Exporting a single folder writes that folder and then its texts, byte for byte as the helper
// builds them.
TEST(ExchangeFileTest, FolderExportIsMagicRecordsAndDigest) {
    const auto root = Library();
    const DataItem& mail = root->ChildAt(0);
    const Bytes file = ExportData(mail, false);
    EXPECT_EQ(file, ExchangeFileOf(Records({&mail, &mail.ChildAt(0), &mail.ChildAt(1)})));
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0x32, 0x23, 0x43, 0x65}));
}

// With true on the root, each folder is followed by its own texts, and the root itself writes no
// record.
TEST(ExchangeFileTest, RootExportHoldsEveryFolderWithItsTexts) {
    const auto root = Library();
    const DataItem& mail = root->ChildAt(0);
    const DataItem& cafe = root->ChildAt(1);
    const Bytes file = ExportData(*root, true);
    EXPECT_EQ(file, ExchangeFileOf(Records({&mail, &mail.ChildAt(0), &mail.ChildAt(1), &cafe, &cafe.ChildAt(0)})));

    // Records come back in file order, so index 4 is the only text of the second folder, whose
    // caption survives the round trip unchanged.
    const std::vector<ExchangeRecord> records = ReadExchangeRecords(file);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].Caption, u"Mail");
    EXPECT_EQ(records[0].Hint, u"mine");
    EXPECT_EQ(records[0].Tag, 260);
    EXPECT_EQ(records[0].HelpContext, 36);
    EXPECT_EQ(records[4].Caption, u"Men\u00FC \U0001F600");
    EXPECT_EQ(records[4].ImageIndex, kImageIndexText);
}

// The hint of a text appears in the export as its plain UTF-16LE bytes.
TEST(ExchangeFileTest, ExportNeedsNoPasswordToRead) {
    const auto root = Library();
    const Bytes file = ExportData(*root, true);
    const Bytes textInfo = Utf16Le(u"AgAAAA==");
    EXPECT_NE(std::search(file.begin(), file.end(), textInfo.begin(), textInfo.end()), file.end());
}

// Importing a library into itself merges each folder into its namesake and skips identical texts.
// LastFolder is the last folder the file touched, here the second one.
TEST(ExchangeFileTest, ImportingAnExportIntoItsOwnTreeAddsNothing) {
    const auto root = Library();
    const std::vector<std::u16string> before = DumpTree(*root);
    const ImportResult result = ImportData(ExportData(*root, true), *root);
    EXPECT_EQ(result.Status, ImportStatus::Imported);
    EXPECT_EQ(result.LastFolder, &root->ChildAt(1));
    EXPECT_EQ(DumpTree(*root), before);
}

// The rebuilt texts point at the target's folders, not at the source's.
TEST(ExchangeFileTest, ImportIntoAnEmptyTreeRebuildsIt) {
    const auto source = Library();
    DataItem target;
    const ImportResult result = ImportData(ExportData(*source, true), target);
    EXPECT_EQ(result.Status, ImportStatus::Imported);
    EXPECT_EQ(DumpTree(target), DumpTree(*source));
    EXPECT_EQ(result.LastFolder, &target.ChildAt(1));
    EXPECT_EQ(target.ChildAt(1).ChildAt(0).Parent(), &target.ChildAt(1));
}

// MAIL merges into Mail, which keeps its own hint, tag and help context. A note with Note's hint
// is dropped. Different hints get the next free number whatever their case: note (1), then NOTE
// (2). "Note (1)" then clashes with the new "note (1)" and becomes "Note (1) (1)".
TEST(ExchangeFileTest, ClashingNamesGetNumbered) {
    const auto root = Library();
    const DataItem folder(u"MAIL", u"", kImageIndexFolder, 1, 1);
    const DataItem sameText(u"note", u"AQAAAA==", kImageIndexText, 0, 0);
    const DataItem other1(u"note", u"BBBB", kImageIndexText, 4, 5);
    const DataItem other2(u"NOTE", u"CCCC", kImageIndexText, 0, 0);
    const DataItem numbered(u"Note (1)", u"DDDD", kImageIndexText, 0, 0);
    const Bytes file = ExchangeFileOf(Records({&folder, &sameText, &other1, &other2, &numbered}));

    const ImportResult result = ImportData(file, *root);
    EXPECT_EQ(result.Status, ImportStatus::Imported);
    EXPECT_EQ(result.LastFolder, &root->ChildAt(0));
    // On these dump lines the first field is 0 for folders and 1 for texts, followed by image
    // index, tag, help context, caption and hint.
    const std::vector<std::u16string> expected{
        u"0|16|260|36|Mail|mine",      u"1|14|0|0|Note|AQAAAA==",
        u"1|14|0|0|Greeting|AgAAAA==", u"1|14|4|5|note (1)|BBBB",
        u"1|14|0|0|NOTE (2)|CCCC",     u"1|14|0|0|Note (1) (1)|DDDD",
        u"0|16|200|24|Caf\u00E9|",     u"1|14|0|0|Men\u00FC \U0001F600|AwAAAA==",
    };
    EXPECT_EQ(DumpTree(*root), expected);
}

// mAIL matches Mail by ASCII case alone, so Mail keeps its own fields. CAFÉ and Café differ in a
// non-ASCII letter, so a third folder is created with the file's fields, and it becomes
// LastFolder.
TEST(ExchangeFileTest, FoldersMergeIgnoringAsciiCaseOnly) {
    const auto root = Library();
    const DataItem asciiCase(u"mAIL", u"theirs", kImageIndexFolder, 999, 99);
    const DataItem mailText(u"New", u"EEEE", kImageIndexText, 0, 0);
    const DataItem otherCase(u"CAF\u00C9", u"from file", kImageIndexFolder, 300, 48);
    const DataItem cafeText(u"Menu", u"FFFF", kImageIndexText, 0, 0);
    const Bytes file = ExchangeFileOf(Records({&asciiCase, &mailText, &otherCase, &cafeText}));

    const ImportResult result = ImportData(file, *root);
    ASSERT_EQ(result.Status, ImportStatus::Imported);
    ASSERT_EQ(root->Count(), 3u);
    EXPECT_EQ(result.LastFolder, &root->ChildAt(2));
    const std::vector<std::u16string> expected{
        u"0|16|260|36|Mail|mine",           u"1|14|0|0|Note|AQAAAA==",
        u"1|14|0|0|Greeting|AgAAAA==",      u"1|14|0|0|New|EEEE",
        u"0|16|200|24|Caf\u00E9|",          u"1|14|0|0|Men\u00FC \U0001F600|AwAAAA==",
        u"0|16|300|48|CAF\u00C9|from file", u"1|14|0|0|Menu|FFFF",
    };
    EXPECT_EQ(DumpTree(*root), expected);
}

// A text before any folder has nowhere to go, and image index 3 is neither a folder nor a text.
// Both are skipped, yet the status is Imported and LastFolder is null. Reading still returns both
// records.
TEST(ExchangeFileTest, RecordsWithoutAFolderOrOfUnknownKindAreSkipped) {
    DataItem root;
    const DataItem orphan(u"orphan", u"x", kImageIndexText, 0, 0);
    const DataItem unknown(u"odd", u"y", 3, 0, 0);
    const Bytes file = ExchangeFileOf(Records({&orphan, &unknown}));
    const ImportResult result = ImportData(file, root);
    EXPECT_EQ(result.Status, ImportStatus::Imported);
    EXPECT_EQ(result.LastFolder, nullptr);
    EXPECT_EQ(root.Count(), 0u);
    EXPECT_EQ(ReadExchangeRecords(file).size(), 2u);
}

// Flipping bit 0x20 of any byte, whether in the magic, the records or the digest, must give
// FormatError, a null LastFolder and an unchanged tree.
TEST(ExchangeFileTest, AnyChangedByteIsAFormatError) {
    const auto source = Library();
    const Bytes file = ExportData(source->ChildAt(1), false);
    for (std::size_t i = 0; i < file.size(); ++i) {
        Bytes changed = file;
        changed[i] ^= 0x20;
        const auto root = Library();
        const std::vector<std::u16string> before = DumpTree(*root);
        const ImportResult result = ImportData(changed, *root);
        EXPECT_EQ(result.Status, ImportStatus::FormatError) << i;
        EXPECT_EQ(result.LastFolder, nullptr) << i;
        EXPECT_EQ(DumpTree(*root), before) << i;
    }
}

// With no records the file is 68 bytes: 4 bytes of magic plus kDigestTextBytes, which is therefore
// 64.
TEST(ExchangeFileTest, ForeignOrShortFilesAreFormatErrors) {
    const Bytes magicOnly = ExchangeFileOf({});
    ASSERT_EQ(magicOnly.size(), 68u);
    Bytes wrongMagic = ExchangeFileOf({});
    wrongMagic[0] = 0x33;
    Bytes shortFile(magicOnly.begin(), magicOnly.end() - 1);
    // An empty file, a partial magic, a file one byte short and a wrong magic all fail on import
    // and throw on read, and the two folders stay as they were.
    const Bytes cases[] = {Bytes{}, Bytes{0x32, 0x23, 0x43}, shortFile, wrongMagic};
    for (const Bytes& file : cases) {
        const auto root = Library();
        EXPECT_EQ(ImportData(file, *root).Status, ImportStatus::FormatError) << file.size();
        EXPECT_EQ(root->Count(), 2u);
        EXPECT_THROW(ReadExchangeRecords(file), ExchangeFileError);
    }
    try {
        ReadExchangeRecords(wrongMagic);
    } catch (const ExchangeFileError& error) {
        EXPECT_STREQ(error.what(), "The file is not a Norvane exchange file.");
    }
    // Nothing but the magic and its digest: a valid file with nothing to add.
    const auto root = Library();
    EXPECT_EQ(ImportData(magicOnly, *root).Status, ImportStatus::Imported);
    EXPECT_EQ(root->Count(), 2u);
}

// The records are damaged first and then wrapped with a freshly computed, valid digest, so only
// record parsing can reject them. The whole import must fail, leaving even the leading folder
// unadded.
TEST(ExchangeFileTest, DamagedRecordsBehindAValidDigestChangeNothing) {
    const DataItem folder(u"New folder", u"", kImageIndexFolder, 200, 24);
    const DataItem text(u"T", u"GGGG", kImageIndexText, 0, 0);
    const Bytes records = Records({&folder, &text});
    Bytes negative = records;
    // Overwrites two bytes near the end of the records with 0xFF. A correct digest is computed
    // over the result, so the parser alone has to reject it.
    negative[records.size() - 8 - 4] = 0xFF;
    negative[records.size() - 8 - 1] = 0xFF;
    const Bytes cases[] = {
        ExchangeFileOf(Bytes(records.begin(), records.end() - 1)),
        ExchangeFileOf(Bytes(records.begin(), records.end() - 13)),
        ExchangeFileOf(negative),
    };
    for (const Bytes& file : cases) {
        const auto root = Library();
        const std::vector<std::u16string> before = DumpTree(*root);
        EXPECT_EQ(ImportData(file, *root).Status, ImportStatus::FormatError);
        EXPECT_EQ(DumpTree(*root), before);
        try {
            ReadExchangeRecords(file);
            ADD_FAILURE() << "no error";
        } catch (const ExchangeFileError& error) {
            // rfind with position 0 is a prefix test: the message must start with the
            // damaged-record text, and the rest may vary.
            EXPECT_EQ(std::string(error.what()).rfind("The exchange file is damaged: a record ", 0), 0u)
                << error.what();
        }
    }
}

TEST(ExchangeFileTest, AsciiCaseComparison) {
    struct CompareCase {
        std::u16string_view A;
        std::u16string_view B;
        bool Equal;
    };
    const CompareCase cases[] = {
        {u"Mail", u"mAIL", true}, {u"", u"", true},         {u"a", u"aa", false}, {u"\u00C9", u"\u00E9", false},
        {u"[", u"{", false},      {u"@", u"`", false},      {u"Z9", u"z9", true}, {u"\u4E2D", u"\u4E2D", true},
        {u"\u0130", u"i", false}, {u"K", u"\u212A", false},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(EqualsIgnoringAsciiCase(c.A, c.B), c.Equal);
        EXPECT_EQ(FoldAsciiCase(c.A) == FoldAsciiCase(c.B), c.Equal);
    }
}

}  // namespace
}  // namespace norvane
