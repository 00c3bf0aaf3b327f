// The library file through a file store: what a load refuses, and which backups a password change forgets.
#include "core/DataStore.h"

#include <gtest/gtest.h>

#include "MemoryFileStore.h"
#include "core/DataFile.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

const std::filesystem::path kFile = "/data/Norvane/Norvane.db";

std::unique_ptr<DataItem> SmallLibrary() {
    auto root = std::make_unique<DataItem>();
    DataItem& folder = root->Append(MakeFolder(u"Work", u"", 250, 24));
    folder.Append(MakeText(u"Hello", EncodeTextInfo(std::vector{TKeyInfo::MakeText(u"Hello, 世界", 100)}), 24));
    return root;
}

std::string LoadError(MemoryFileStore& store, std::u16string_view password, DataItem& root) {
    try {
        LoadDataFromFile(store, kFile, password, root);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST(DataStoreTest, SavedLibraryLoadsBackWithItsPassword) {
    MemoryFileStore store;
    ASSERT_EQ(SaveDataToFile(store, *SmallLibrary(), kFile, u"pw").Outcome, SaveOutcome::Saved);
    DataItem root;
    LoadDataFromFile(store, kFile, u"pw", root);
    ASSERT_EQ(root.Count(), 1u);
    EXPECT_EQ(root.ChildAt(0).Caption, u"Work");
    EXPECT_EQ(root.ChildAt(0).Tag, 250);
    ASSERT_EQ(root.ChildAt(0).Count(), 1u);
    EXPECT_EQ(DecodeTextInfo(root.ChildAt(0).ChildAt(0).Hint).Steps.at(0).Text(), u"Hello, 世界");
}

TEST(DataStoreTest, RefusalsSayWhyAndLoadNothing) {
    MemoryFileStore store;
    SaveDataToFile(store, *SmallLibrary(), kFile, u"pw");
    const std::vector<std::uint8_t> good = store.FileBytes(kFile);

    DataItem root;
    EXPECT_EQ(LoadError(store, u"other", root), kWrongPasswordError);

    std::vector<std::uint8_t> notData(good.size(), 'x');
    store.PutFile(kFile, notData);
    EXPECT_EQ(LoadError(store, u"pw", root), kNotADataFileError);

    // The digest of the inner layer guards its content: a payload whose content was altered after the digest was
    // taken is refused even though every layer opens.
    std::vector<std::uint8_t> payload = RemoveOuterLayer(good, u"pw");
    payload.back() ^= 0x01;
    store.PutFile(kFile, AddOuterLayer(payload, u"pw"));
    EXPECT_EQ(LoadError(store, u"pw", root), kContentDigestError);

    store.PutFile(kFile, std::vector<std::uint8_t>(good.begin(), good.begin() + 100));
    EXPECT_NE(LoadError(store, u"pw", root), "");
    EXPECT_EQ(root.Count(), 0u);
}

TEST(DataStoreTest, PasswordChangeForgetsBackupsOfOtherPasswords) {
    MemoryFileStore store;
    // Each save changes the library: a save of unchanged bytes makes no backup.
    const auto version = [](int tag) {
        std::unique_ptr<DataItem> library = SmallLibrary();
        library->ChildAt(0).Tag = tag;
        return library;
    };
    SaveDataToFile(store, *version(1), kFile, u"old");
    SaveDataToFile(store, *version(2), kFile, u"old");  // a backup sealed with "old"
    SaveDataToFile(store, *version(3), kFile, u"new");  // a second backup, still sealed with "old"
    SaveDataToFile(store, *version(4), kFile, u"new");  // a backup sealed with "new"
    ASSERT_EQ(ListBackups(store, kFile).size(), 3u);

    EXPECT_EQ(DeleteBackupsOfOtherPasswords(store, kFile, u"new"), 2u);
    const auto left = ListBackups(store, kFile);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(IsPasswordCorrect(store.FileBytes(left[0]), u"new"));
    EXPECT_TRUE(IsPasswordCorrect(store.FileBytes(kFile), u"new"));
}

}  // namespace
}  // namespace norvane
