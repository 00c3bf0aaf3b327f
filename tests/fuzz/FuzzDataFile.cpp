// libFuzzer target for the data file reader. The first input byte picks the layer the rest is fed to: a payload,
// a whole file (whose structure check must refuse none that start-up would open), a record list, or, wrapped by the
// layer functions so that every digest is right, a record list, a compressed stream or a Base64 content. A failed load
// must raise or report and leave the tree as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/DataFile.h"

namespace {

using norvane::DataFileError;
using norvane::DataItem;
using norvane::LoadResult;

constexpr std::u16string_view kPassword = u"fuzz \u00E9 password";

enum Mode : std::uint8_t {
    kRawPayload,
    kRawFile,
    kRawRecords,
    kWrappedRecords,
    kWrappedCompressed,
    kWrappedContent,
    kModeCount,
};

// Assertions must survive release builds, so they do not use assert().
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void AppendNumber(std::u16string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    out += static_cast<char16_t>(bits & 0xFFFF);
    out += static_cast<char16_t>(bits >> 16);
}

void Dump(const DataItem& parent, std::u16string& out) {
    for (std::size_t i = 0; i < parent.Count(); ++i) {
        const DataItem& node = parent.ChildAt(i);
        Require(node.Parent() == &parent && node.Index() == i, "parent link broken");
        AppendNumber(out, static_cast<std::int32_t>(node.Caption.size()));
        out += node.Caption;
        AppendNumber(out, static_cast<std::int32_t>(node.Hint.size()));
        out += node.Hint;
        AppendNumber(out, node.ImageIndex);
        AppendNumber(out, node.Tag);
        AppendNumber(out, node.HelpContext);
        out += u'[';
        Dump(node, out);
        out += u']';
    }
}

std::u16string Dump(const DataItem& root) {
    std::u16string out;
    Dump(root, out);
    return out;
}

// Loads append after what the root holds, so every load starts on a root with this folder in it.
void AddExistingFolder(DataItem& root) {
    root.Append(norvane::MakeFolder(u"Existing", u"keep", 200, 24));
}

// Runs one load; a failure (exception or mismatch) must leave the root exactly as it was.
template <typename Load>
bool LoadedOrUntouched(DataItem& root, Load load) {
    const std::u16string before = Dump(root);
    try {
        if (load() == LoadResult::Loaded) {
            return true;
        }
    } catch (const std::runtime_error& error) {
        // DataFileError, EAESError and the envelope's read error alike: an expected outcome, with words for the user.
        Require(error.what()[0] != '\0', "an error without a message");
    }
    Require(Dump(root) == before, "a failed load changed the tree");
    return false;
}

// What was loaded must come back unchanged through the writer and the reader.
void CheckRewrite(const DataItem& root) {
    DataItem again;
    norvane::ParseNodeRecords(norvane::TreeToRecords(root), again);
    Require(Dump(again) == Dump(root), "records of a loaded tree read back differently");
    for (std::size_t i = 0; i < root.Count(); ++i) {
        Require(root.ChildAt(i).IsFolder() && root.ChildAt(i).Hint.empty(), "a top-level node is not a bare folder");
    }
}

void CheckWrappedRecords(std::span<const std::uint8_t> records) {
    DataItem direct;
    std::string directError;
    try {
        norvane::ParseNodeRecords(records, direct);
    } catch (const DataFileError& error) {
        directError = error.what();
    }
    const std::vector<std::uint8_t> file = norvane::AddOuterLayer(
        norvane::BuildPayload(norvane::EncryptContent(norvane::CompressRecords(records), kPassword), kPassword),
        kPassword);
    DataItem loaded;
    try {
        Require(norvane::LoadDataFile(file, kPassword, loaded) == LoadResult::Loaded, "a sound file did not load");
        Require(directError.empty(), "a file loaded although its records are damaged");
        Require(Dump(loaded) == Dump(direct), "the file's tree differs from its records' tree");
    } catch (const DataFileError& error) {
        Require(error.what() == directError, "the file failed unlike its records");
        Require(loaded.Count() == 0, "a failed load changed the tree");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    DataItem root;
    AddExistingFolder(root);
    bool loaded = false;
    switch (static_cast<Mode>(data[0] % kModeCount)) {
        case kRawPayload:
            loaded = LoadedOrUntouched(root, [&] { return norvane::ReadDataFromStream(rest, kPassword, root); });
            break;
        case kRawFile:
            loaded = LoadedOrUntouched(root, [&] { return norvane::LoadDataFile(rest, kPassword, root); });
            // Start-up opens a file only when its head is the password's digest and refuses by their shape files
            // that no password opens: none it would open may be among them.
            Require(!loaded || !norvane::IsPasswordCorrect(rest, kPassword) ||
                        norvane::CheckDataFileShape(rest) == norvane::DataFileShape::Plausible,
                    "a file start-up opens was refused by its shape");
            break;
        case kRawRecords:
            loaded = LoadedOrUntouched(root, [&] {
                norvane::ParseNodeRecords(rest, root);
                return LoadResult::Loaded;
            });
            break;
        case kWrappedRecords:
            CheckWrappedRecords(rest);
            break;
        case kWrappedCompressed: {
            const std::vector<std::uint8_t> payload =
                norvane::BuildPayload(norvane::EncryptContent(rest, kPassword), kPassword);
            loaded = LoadedOrUntouched(root, [&] { return norvane::ReadDataFromStream(payload, kPassword, root); });
            break;
        }
        case kWrappedContent: {
            std::u16string content(rest.size() / 2, u'\0');
            for (std::size_t i = 0; i < content.size(); ++i) {
                content[i] = static_cast<char16_t>(rest[2 * i] | (rest[2 * i + 1] << 8));
            }
            const std::vector<std::uint8_t> payload = norvane::BuildPayload(content, kPassword);
            loaded = LoadedOrUntouched(root, [&] { return norvane::ReadDataFromStream(payload, kPassword, root); });
            break;
        }
        case kModeCount:
            break;
    }
    if (loaded) {
        Require(root.Count() >= 1 && root.ChildAt(0).Caption == u"Existing" && root.ChildAt(0).Count() == 0,
                "a load touched the folders already there");
        root.RemoveAt(0);
        CheckRewrite(root);
    }
    return 0;
}
