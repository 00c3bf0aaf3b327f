// Tests for the data file's layers: exact sizes and layout, lossless round trips, the loading rules of the record
// list, and damaged or foreign input at every layer, which must raise or report and never load part of a file.
#include "core/DataFile.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TreeDump.h"
#include "core/AesEnvelope.h"
#include "core/Base64.h"
#include "core/Digest.h"
#include "core/NodeRecord.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Differs from u"correct horse 7" only in the case of its first letter, which the wrong-password
// test relies on.
constexpr std::u16string_view kPassword = u"Correct horse 7";

// Reads little-endian UTF-16 units from byte offset from to the end; integer division drops an odd
// trailing byte, so {0x41, 0x00, 0x42} from 0 gives u"A". from must not exceed the size.
std::u16string Units(const Bytes& bytes, std::size_t from) {
    std::u16string text((bytes.size() - from) / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(bytes[from + 2 * i] | (bytes[from + 2 * i + 1] << 8));
    }
    return text;
}

// Nothing is checked: from + count must stay within bytes.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Long enough that its Base64 spans several CR LF lines.
std::u16string MultiLineTextInfo() {
    // The steps mix CR LF, characters that need surrogate pairs and a keystroke step, so the round
    // trip covers each kind of text the info can hold.
    const KeyInfoList steps{
        TKeyInfo::MakeText(u"第一行\r\n第二行 — with a surrogate pair \U0001F600 and more text to fill the lines", 100),
        TKeyInfo::MakeKeystroke(9, u"Tab", false, false, false, 50),
        TKeyInfo::MakeText(u"Grüße aus 東京 \U0001D11E", 0),
    };
    return EncodeTextInfo(steps);
}

// Covers a folder with two texts, an empty folder and a folder with one text, including negative
// tags and a text with an empty hint.
std::unique_ptr<DataItem> SampleTree() {
    auto root = std::make_unique<DataItem>();
    DataItem& customers = root->Append(MakeFolder(u"客户 \U0001F4C1", u"a folder note", 260, 36));
    customers.Append(MakeText(u"Grüße \U0001F600", MultiLineTextInfo(), 0));
    // Built directly rather than through MakeText, to give a text a negative tag (-5).
    customers.Append(std::make_unique<DataItem>(u"空", u"", kImageIndexText, -5, 3));
    root->Append(MakeFolder(u"Empty", u"", -1, 24));
    DataItem& last = root->Append(MakeFolder(u"日本語", u"", 200, 24));
    last.Append(MakeText(u"\U0001F600\U0001F601", EncodeTextInfo(KeyInfoList{TKeyInfo::MakeText(u"x", 1)}), 2));
    return root;
}

// What loading a file of SampleTree() gives back: everything but the folders' Hints, which the file does not keep.
std::vector<std::u16string> SampleAsLoaded() {
    const auto expected = SampleTree();
    // Only the root's direct children are cleared, and in SampleTree all of them are folders.
    for (std::size_t i = 0; i < expected->Count(); ++i) {
        expected->ChildAt(i).Hint.clear();
    }
    return DumpTree(*expected);
}

// A payload whose digests are right around any compressed bytes, to reach the layers behind them.
Bytes PayloadAround(const Bytes& compressed) {
    return BuildPayload(EncryptContent(compressed, kPassword), kPassword);
}

// Loads append to what the root holds; this folder must stay alone when a load fails.
void AddExistingFolder(DataItem& root) {
    root.Append(MakeFolder(u"Existing", u"keep", 200, 24));
}

// The dump of a root that holds only the folder from AddExistingFolder; a failed load must leave
// exactly this.
const std::vector<std::u16string> kOneFolderDump{u"0|16|200|24|Existing|keep"};

TEST(DataFileTest, RoundTripKeepsEverythingButFolderHints) {
    const auto sample = SampleTree();
    const Bytes file = BuildDataFile(*sample, kPassword);
    DataItem loaded;
    ASSERT_EQ(LoadDataFile(file, kPassword, loaded), LoadResult::Loaded);
    EXPECT_EQ(DumpTree(loaded), SampleAsLoaded());
    EXPECT_EQ(loaded.ChildAt(0).Hint, u"");
    // Negative tags must survive the round trip unchanged.
    EXPECT_EQ(loaded.ChildAt(0).ChildAt(1).Tag, -5);
    EXPECT_EQ(loaded.ChildAt(1).Tag, -1);
    // Parent links are rebuilt on load, not just the captions and order.
    EXPECT_EQ(loaded.ChildAt(0).ChildAt(0).Parent(), &loaded.ChildAt(0));
    EXPECT_EQ(DecodeTextInfo(loaded.ChildAt(0).ChildAt(0).Hint).Steps.size(), 3u);
}

TEST(DataFileTest, EmptyTreeGivesTheSmallestFile) {
    const Bytes compressed = CompressRecords({});
    // A level-6 zlib header, one empty final block, the Adler-32 of nothing.
    EXPECT_EQ(compressed, (Bytes{0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    const std::u16string content = EncryptContent(compressed, kPassword);
    // Thirty-two Base64 units decode to 24 bytes: an 8-byte length field plus the 8 compressed
    // bytes padded to one 16-byte block.
    EXPECT_EQ(content.size(), 32u);
    // Text this short fits on one Base64 line, so no line break appears.
    EXPECT_EQ(content.find(u'\r'), std::u16string::npos);
    // 192 = 64 bytes of password digest + 64 bytes of content digest + 32 units × 2 bytes of
    // content.
    EXPECT_EQ(BuildPayload(content, kPassword).size(), 192u);

    const Bytes file = BuildDataFile(DataItem(), kPassword);
    // 264 = the 64-byte head + an 8-byte length field + the 192-byte payload, which is already a
    // whole number of blocks.
    EXPECT_EQ(file.size(), 264u);
    DataItem loaded;
    EXPECT_EQ(LoadDataFile(file, kPassword, loaded), LoadResult::Loaded);
    EXPECT_EQ(loaded.Count(), 0u);
}

// Takes a file apart with the primitives alone, so a reader and writer that agree on a wrong layout still fail.
TEST(DataFileTest, FileIsBuiltFromItsLayers) {
    const auto sample = SampleTree();
    const Bytes file = BuildDataFile(*sample, kPassword);
    // The head is the password's digest text as UTF-16LE; the equality with a 64-byte slice pins
    // its length.
    const Bytes header = Utf16Le(DigestText(kPassword));
    // 72 is the head plus the envelope's 8-byte length field, the smallest size that can hold an
    // envelope at all.
    ASSERT_GT(file.size(), 72u);
    EXPECT_EQ(Slice(file, 0, 64), header);

    Bytes payload;
    // The outer envelope covers everything after the head and uses a 256-bit key, which
    // RemoveOuterLayer must agree with.
    DecryptEnvelope(Bytes(file.begin() + 64, file.end()), payload, kPassword, AesKeySize::k256);
    EXPECT_EQ(RemoveOuterLayer(file, kPassword), payload);
    // The payload repeats the password digest, so the head outside the envelope is not the only
    // copy.
    EXPECT_EQ(Slice(payload, 0, 64), header);
    // Bytes 64 to 127 hold the content digest and the content starts at byte 128.
    const std::u16string content = Units(payload, 128);
    EXPECT_EQ(payload.size(), 128 + 2 * content.size());
    EXPECT_EQ(Slice(payload, 64, 64), Utf16Le(DigestText(content)));

    // The content is Base64 text of a second envelope; the lenient decoder skips the CR LF line
    // breaks.
    const Bytes envelope = Base64DecodeUtf16Lenient(content);
    const std::string base64 = Base64Encode(envelope);
    // Re-encoding gives the identical text, so the writer breaks its lines where Base64Encode
    // does.
    EXPECT_EQ(content, std::u16string(base64.begin(), base64.end()));
    EXPECT_NE(content.find(u"\r\n"), std::u16string::npos);

    Bytes compressed;
    // The inner envelope is opened with the same password and key size as the outer one.
    DecryptEnvelope(envelope, compressed, kPassword, AesKeySize::k256);
    ASSERT_GE(compressed.size(), 2u);
    EXPECT_EQ(compressed[0], 0x78);
    // The first byte of a zlib stream with a 32 KB window is 0x78, and inflating it must give back
    // the records byte for byte.
    EXPECT_EQ(InflateRecords(compressed), TreeToRecords(*sample));
}

TEST(DataFileTest, NodeRecordLayout) {
    const DataItem node(u"Ab", u"\u20AC\U0001F600", kImageIndexText, -2, 0x01020304);
    // The byte already in out checks that WriteNodeRecord appends rather than overwrites.
    Bytes out{0xAA};
    WriteNodeRecord(out, node);
    // The hint mixes a BMP character with a surrogate pair, so the expected bytes pin how the
    // hint's UTF-16 length and units are written.
    const Bytes expected{0xAA, 0x0E, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x04, 0x00, 0x00,
                         0x00, 0x41, 0x00, 0x62, 0x00, 0x06, 0x00, 0x00, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(out, expected);
}

TEST(DataFileTest, RecordsFollowTreeOrder) {
    const auto sample = SampleTree();
    Bytes expected;
    // The expected order is depth-first: each folder, then its texts, then the next folder. The
    // root itself writes no record.
    for (const DataItem* node : {&sample->ChildAt(0), &sample->ChildAt(0).ChildAt(0), &sample->ChildAt(0).ChildAt(1),
                                 &sample->ChildAt(1), &sample->ChildAt(2), &sample->ChildAt(2).ChildAt(0)}) {
        WriteNodeRecord(expected, *node);
    }
    EXPECT_EQ(TreeToRecords(*sample), expected);
}

TEST(DataFileTest, ParsingFollowsTheLoadingRules) {
    Bytes records;
    // A text before any folder has no parent and is dropped, even though the root already holds a
    // folder.
    AppendNodeRecord(records, kImageIndexText, 0, 0, u"orphan", u"dropped");
    // A folder's hint is not kept on load, so F1 arrives with an empty hint.
    AppendNodeRecord(records, kImageIndexFolder, -7, 30, u"F1", u"discarded");
    AppendNodeRecord(records, kImageIndexText, 1, 2, u"t1", u"h1");
    // An image index that is neither text nor folder is skipped, and the next text still attaches
    // to F1.
    AppendNodeRecord(records, 3, 0, 0, u"unknown", u"skipped");
    AppendNodeRecord(records, kImageIndexText, -1, 0, u"t2", u"h2");
    AppendNodeRecord(records, kImageIndexFolder, 200, 24, u"F2", u"");
    AppendNodeRecord(records, kImageIndexText, 0, 0, u"t3", u"h3");
    DataItem root;
    AddExistingFolder(root);
    // New records are appended after the root's existing children, and each text goes under the
    // most recent folder of this parse.
    ParseNodeRecords(records, root);
    const std::vector<std::u16string> expected{
        u"0|16|200|24|Existing|keep", u"0|16|-7|30|F1|",  u"1|14|1|2|t1|h1",
        u"1|14|-1|0|t2|h2",           u"0|16|200|24|F2|", u"1|14|0|0|t3|h3",
    };
    EXPECT_EQ(DumpTree(root), expected);
}

TEST(DataFileTest, DamagedRecordsLoadNothing) {
    Bytes valid;
    AppendNodeRecord(valid, kImageIndexFolder, 200, 24, u"F", u"");
    // A prefix ending exactly here is one complete record and parses cleanly, so the cut loop
    // skips this size.
    const std::size_t secondStart = valid.size();
    AppendNodeRecord(valid, kImageIndexText, 0, 0, u"Tx", u"Hint");

    struct DamageCase {
        const char* Name;
        Bytes Records;
        const char* Message;
    };
    std::vector<DamageCase> cases;
    // Copies a 32-bit value over four bytes of a copy of valid, starting at offset.
    const auto patched = [&](std::size_t offset, std::int32_t value) {
        Bytes bytes = valid;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    constexpr char kCutShort[] = "The data file is damaged: a record is cut short.";
    constexpr char kNegative[] = "The data file is damaged: a record gives a negative text length.";
    constexpr char kOdd[] = "The data file is damaged: a record gives an odd byte length for a UTF-16 text.";
    // The caption's length field sits 12 bytes into the second record.
    const std::size_t captionLength = secondStart + 12;
    // The hint's length field follows the 4-byte caption length and the 4 bytes of "Tx", which is
    // two UTF-16 units.
    const std::size_t hintLength = captionLength + 4 + 4;
    cases.push_back({"negative caption length", patched(captionLength, -4), kNegative});
    cases.push_back({"negative hint length", patched(hintLength, -2), kNegative});
    cases.push_back({"odd caption length", patched(captionLength, 3), kOdd});
    cases.push_back({"odd hint length", patched(hintLength, 7), kOdd});
    // Even and positive, so only the length check against the remaining data can catch it.
    cases.push_back({"caption longer than the data", patched(captionLength, 0x7FFFFFFE), kCutShort});
    // Every prefix from 1 byte upward is cut short; size 0 is left out because an empty record
    // list is valid.
    for (std::size_t size = 1; size < valid.size(); ++size) {
        if (size != secondStart) {
            cases.push_back({"cut short", Slice(valid, 0, size), kCutShort});
        }
    }
    for (const DamageCase& c : cases) {
        DataItem root;
        AddExistingFolder(root);
        try {
            ParseNodeRecords(c.Records, root);
            ADD_FAILURE() << c.Name << ": no error for " << c.Records.size() << " bytes";
        } catch (const DataFileError& error) {
            EXPECT_STREQ(error.what(), c.Message) << c.Name;
        }
        // Parsing is all-or-nothing: even when the first record was complete, nothing from these
        // records reaches the root.
        EXPECT_EQ(DumpTree(root), kOneFolderDump) << c.Name;
    }

    // The same damage behind intact digests: the whole load fails and nothing arrives.
    DataItem root;
    AddExistingFolder(root);
    // Dropping one byte from the records, then compressing and sealing them properly, makes the
    // failure surface only at the parse stage.
    EXPECT_THROW(ReadDataFromStream(PayloadAround(CompressRecords(Slice(valid, 0, valid.size() - 1))), kPassword, root),
                 DataFileError);
    EXPECT_EQ(DumpTree(root), kOneFolderDump);
}

TEST(DataFileTest, BrokenCompressedStreamIsReportedWithZlibsWords) {
    const Bytes records = TreeToRecords(*SampleTree());
    const Bytes compressed = CompressRecords(records);
    Bytes flipped = compressed;
    // Flipping every bit of one byte mid-stream corrupts the compressed data behind an intact
    // header.
    flipped[compressed.size() / 2] ^= 0xFF;
    // In this zlib header the FDICT flag is set and a dictionary id follows, so inflation stops
    // and asks for a dictionary.
    Bytes withDictionary{0x78, 0xBB, 0x00, 0x00, 0x00, 0x01};
    struct StreamCase {
        const char* Name;
        Bytes Compressed;
        const char* Words;
    };
    // Each error must carry the damaged-file prefix plus the words of zlib's own message;
    // truncated or empty input reports that the stream ends early.
    const StreamCase cases[] = {
        {"not zlib at all", Bytes{'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'}, "data error"},
        {"cut in half", Slice(compressed, 0, compressed.size() / 2), "ends early"},
        {"empty", Bytes{}, "ends early"},
        {"needs a dictionary", withDictionary, "need dictionary"},
        {"flipped inside", flipped, "data error"},
    };
    for (const StreamCase& c : cases) {
        DataItem root;
        AddExistingFolder(root);
        try {
            ReadDataFromStream(PayloadAround(c.Compressed), kPassword, root);
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const DataFileError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("The data file is damaged: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.Words), std::string::npos) << c.Name << ": " << message;
        }
        EXPECT_EQ(DumpTree(root), kOneFolderDump) << c.Name;
    }
}

TEST(DataFileTest, InflateGrowsPastItsFirstGuess) {
    Bytes records;
    // Thirty records with 100000-unit hints make about six million bytes of highly repetitive
    // data.
    const std::u16string longHint(100000, u'A');
    for (int i = 0; i < 30; ++i) {
        AppendNodeRecord(records, kImageIndexText, i, 0, u"t", longHint);
    }
    const Bytes compressed = CompressRecords(records);
    // Ensures the records are more than 32 times the compressed size, so inflation must produce
    // far more output than the input it read.
    ASSERT_LT(4 * compressed.size(), records.size() / 8);
    EXPECT_EQ(InflateRecords(compressed), records);
}

TEST(DataFileTest, WrongPasswordIsAMismatch) {
    const Bytes file = BuildDataFile(*SampleTree(), kPassword);
    EXPECT_TRUE(IsPasswordCorrect(file, kPassword));
    // A difference only in letter case must already fail the digest comparison.
    EXPECT_FALSE(IsPasswordCorrect(file, u"correct horse 7"));
    // A file too short to hold the 64-byte head gives false rather than an exception.
    EXPECT_FALSE(IsPasswordCorrect(Slice(file, 0, 63), kPassword));

    DataItem root;
    AddExistingFolder(root);
    EXPECT_EQ(LoadDataFile(file, u"correct horse 7", root), LoadResult::PasswordMismatch);
    // The right key but a payload made for another password.
    const Bytes foreign = BuildPayload(EncryptContent(CompressRecords({}), u"other"), u"other");
    EXPECT_EQ(ReadDataFromStream(foreign, kPassword, root), LoadResult::PasswordMismatch);
    // A payload cut before the end of its password digest counts as a mismatch, not as damage.
    EXPECT_EQ(ReadDataFromStream(Slice(foreign, 0, 63), u"other", root), LoadResult::PasswordMismatch);
    EXPECT_EQ(DumpTree(root), kOneFolderDump);
}

TEST(DataFileTest, TamperedContentIsAMismatch) {
    const Bytes payload = RemoveOuterLayer(BuildDataFile(*SampleTree(), kPassword), kPassword);
    Bytes digestChanged = payload;
    // Byte 68 lies inside the content digest at bytes 64 to 127; byte 200 lies inside the content.
    digestChanged[64 + 4] ^= 0x01;
    Bytes contentChanged = payload;
    contentChanged[200] ^= 0x01;
    // The two cuts remove one UTF-16 unit of content, or stop two bytes short of a complete
    // content digest; both are reported as a mismatch rather than raised.
    const Bytes cases[] = {
        digestChanged,
        contentChanged,
        Slice(payload, 0, payload.size() - 2),
        Slice(payload, 0, 64 + 62),
    };
    for (const Bytes& tampered : cases) {
        DataItem root;
        AddExistingFolder(root);
        EXPECT_EQ(ReadDataFromStream(tampered, kPassword, root), LoadResult::ContentMismatch) << tampered.size();
        EXPECT_EQ(DumpTree(root), kOneFolderDump);
    }
    // An odd trailing byte is not part of the content.
    Bytes oddTail = payload;
    // The content is read in whole UTF-16 units, so one extra byte is ignored and the digest still
    // matches.
    oddTail.push_back(0x41);
    DataItem root;
    EXPECT_EQ(ReadDataFromStream(oddTail, kPassword, root), LoadResult::Loaded);
}

// The digest sees every unit above U+007F as "?", while the key takes raw bytes from the start of the password.
TEST(DataFileTest, NonAsciiPasswordUnitsMatterOnlyInsideTheKeyBytes) {
    // Units 2 and 14 are both non-ASCII, so changing either leaves the digest unchanged.
    const std::u16string password = u"ab\u00E9defghijklmn\u00E9pqrst";
    std::u16string differsOutside = password;
    differsOutside[14] = u'\u4E2D';
    std::u16string differsInside = password;
    differsInside[2] = u'\u00E8';
    ASSERT_EQ(DigestText(differsOutside), DigestText(password));
    ASSERT_EQ(DigestText(differsInside), DigestText(password));
    ASSERT_EQ(MakeKeyBytes(differsOutside, AesKeySize::k256), MakeKeyBytes(password, AesKeySize::k256));
    // Per the asserts, unit 14 lies past what the key takes while unit 2 lies within it.
    ASSERT_NE(MakeKeyBytes(differsInside, AesKeySize::k256), MakeKeyBytes(password, AesKeySize::k256));

    const auto sample = SampleTree();
    const Bytes file = BuildDataFile(*sample, password);
    // The head's digest cannot tell é from è, so this check passes for a password that cannot open
    // the file.
    EXPECT_TRUE(IsPasswordCorrect(file, differsInside));

    DataItem opened;
    EXPECT_EQ(LoadDataFile(file, differsOutside, opened), LoadResult::Loaded);
    EXPECT_EQ(DumpTree(opened), SampleAsLoaded());
    DataItem refused;
    // The key differs, so the payload's digest fails under the envelope and refused stays empty.
    EXPECT_EQ(LoadDataFile(file, differsInside, refused), LoadResult::PasswordMismatch);
    EXPECT_EQ(refused.Count(), 0u);
}

TEST(DataFileTest, EveryFlippedByteIsCaughtOutsideTheHeader) {
    DataItem small;
    // Kept small so that flipping every byte of the file in turn stays cheap.
    small.Append(MakeFolder(u"F", u"", 200, 24)).Append(MakeText(u"T", u"AQAAAA==", 0));
    const Bytes file = BuildDataFile(small, kPassword);
    for (std::size_t i = 0; i < file.size(); ++i) {
        Bytes damaged = file;
        damaged[i] ^= 0x5A;
        DataItem root;
        AddExistingFolder(root);
        // Preset to a non-Loaded value so that a throw cannot pass as a successful load.
        LoadResult result = LoadResult::ContentMismatch;
        bool raised = false;
        try {
            result = LoadDataFile(damaged, kPassword, root);
        } catch (const std::runtime_error&) {
            raised = true;
        }
        // The first 64 bytes are the head, which loading does not use.
        if (i < 64) {
            // The leading digest only serves IsPasswordCorrect; the payload repeats it under the envelope.
            EXPECT_FALSE(raised) << i;
            EXPECT_EQ(result, LoadResult::Loaded) << i;
            EXPECT_FALSE(IsPasswordCorrect(damaged, kPassword)) << i;
        } else {
            // Any other flipped byte must be caught as an exception or a non-Loaded result, with
            // the root left unchanged.
            EXPECT_TRUE(raised || result != LoadResult::Loaded) << i;
            EXPECT_EQ(DumpTree(root), kOneFolderDump) << i;
        }
    }
}

TEST(DataFileTest, TruncatedFilesLoadNothing) {
    const Bytes file = BuildDataFile(*SampleTree(), kPassword);
    for (std::size_t size = 0; size < file.size(); ++size) {
        DataItem root;
        AddExistingFolder(root);
        const Bytes cut = Slice(file, 0, size);
        // Below 72 bytes there is no head plus length field, so the loader raises before it
        // reaches any password check.
        if (size < 72) {
            EXPECT_THROW(LoadDataFile(cut, kPassword, root), DataFileError) << size;
        } else {
            try {
                EXPECT_NE(LoadDataFile(cut, kPassword, root), LoadResult::Loaded) << size;
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()), "") << size;
            }
        }
        EXPECT_EQ(DumpTree(root), kOneFolderDump) << size;
    }
    EXPECT_THROW(RemoveOuterLayer(Slice(file, 0, 71), kPassword), DataFileError);
    // One byte short breaks the 16-byte block alignment, which the AES layer reports as EAESError.
    EXPECT_THROW(RemoveOuterLayer(Slice(file, 0, file.size() - 1), kPassword), EAESError);
    // A whole block removed keeps the alignment but leaves fewer bytes than the stated length, so
    // any runtime error is accepted.
    EXPECT_THROW(RemoveOuterLayer(Slice(file, 0, file.size() - 16), kPassword), std::runtime_error);
}

TEST(DataFileTest, ShapeRefusesOnlyFilesNoPasswordOpens) {
    // An empty password and a single non-ASCII unit are covered, as well as kPassword.
    for (const std::u16string_view password : {std::u16string_view(), kPassword, std::u16string_view(u"\u4E2D")}) {
        const Bytes file = BuildDataFile(*SampleTree(), password);
        EXPECT_EQ(CheckDataFileShape(file), DataFileShape::Plausible);
        // Every cut the shape refuses must be one that even the right password cannot open.
        for (std::size_t size = 0; size < file.size(); ++size) {
            const Bytes cut = Slice(file, 0, size);
            const DataFileShape shape = CheckDataFileShape(cut);
            // TooShort must mean exactly "under 72 bytes", with no other cause.
            EXPECT_EQ(shape == DataFileShape::TooShort, size < 72) << size;
            if (shape == DataFileShape::Plausible) {
                continue;
            }
            DataItem root;
            try {
                // A cut the shape check refuses must also fail to load with the right password, so
                // refusing it loses nothing.
                EXPECT_NE(LoadDataFile(cut, password, root), LoadResult::Loaded) << size;
            } catch (const std::runtime_error&) {
                EXPECT_EQ(root.Count(), 0u) << size;
            }
        }
    }

    // Digest head, then an envelope whose stated length fits its blocks: 128 bytes, just H1 and H2.
    Bytes smallest = Slice(BuildDataFile(*SampleTree(), kPassword), 0, 64);
    // After the genuine 64-byte head comes an 8-byte length field with only its low byte set,
    // followed by body bytes of 0x33.
    const auto withEnvelope = [&smallest](std::uint8_t length, std::size_t body) {
        Bytes bytes = smallest;
        bytes.push_back(length);
        bytes.insert(bytes.end(), 7, 0);
        bytes.insert(bytes.end(), body, 0x33);
        return bytes;
    };
    // The stated length must be at least 128 and no more than the body, and the body must be whole
    // 16-byte blocks.
    EXPECT_EQ(CheckDataFileShape(withEnvelope(128, 128)), DataFileShape::Plausible);
    EXPECT_EQ(CheckDataFileShape(withEnvelope(128, 144)), DataFileShape::Plausible) << "blocks past the length";
    EXPECT_EQ(CheckDataFileShape(withEnvelope(127, 128)), DataFileShape::NotADataFile) << "no room for H2";
    EXPECT_EQ(CheckDataFileShape(withEnvelope(129, 128)), DataFileShape::NotADataFile) << "length beyond the body";
    EXPECT_EQ(CheckDataFileShape(withEnvelope(128, 129)), DataFileShape::NotADataFile) << "a broken block";
    Bytes negative = withEnvelope(128, 128);
    // Byte 71 is the top byte of the length field; setting its high bit makes the length negative.
    negative[71] = 0x80;
    EXPECT_EQ(CheckDataFileShape(negative), DataFileShape::NotADataFile);
    Bytes lowerCase = withEnvelope(128, 128);
    // The head must hold the digest's own characters; a lowercase letter in the first unit is
    // refused.
    lowerCase[0] = 'a';
    EXPECT_EQ(CheckDataFileShape(lowerCase), DataFileShape::NotADataFile);
    Bytes wideUnit = withEnvelope(128, 128);
    // A high byte of 1 turns the first unit into a character above 0xFF, which the head cannot
    // contain.
    wideUnit[1] = 1;
    EXPECT_EQ(CheckDataFileShape(wideUnit), DataFileShape::NotADataFile);
}

}  // namespace
}  // namespace norvane
