// A password change: which check stops it, and a save that leaves no copy of the library the old password opens.
#include "core/PasswordChange.h"

#include <gtest/gtest.h>

#include <memory>

#include "MemoryFileStore.h"
#include "core/DataFile.h"
#include "core/DataStore.h"

namespace norvane {
namespace {

const std::filesystem::path kFile = "/data/Norvane/Norvane.db";

TEST(PasswordChangeTest, ChecksRunInOrderAndCompareExactly) {
    using enum PasswordChangeCheck;
    struct Case {
        const char* Name;
        std::u16string InForce;
        std::u16string Current;
        std::u16string New;
        std::u16string Confirm;
        PasswordChangeCheck Expected;
    };
    const Case cases[] = {
        {"no password yet, empty current box", u"", u"", u"ABC", u"ABC", ReadyToConfirm},
        {"right current password", u"OLD", u"OLD", u"NEW", u"NEW", ReadyToConfirm},
        {"removing the password", u"OLD", u"OLD", u"", u"", ReadyToConfirm},
        {"wrong current password", u"OLD", u"OLX", u"NEW", u"NEW", CurrentPasswordIncorrect},
        {"current password missing", u"OLD", u"", u"NEW", u"NEW", CurrentPasswordIncorrect},
        {"current password typed though none is set", u"", u"OLD", u"NEW", u"NEW", CurrentPasswordIncorrect},
        {"current password differs in case", u"OLD", u"old", u"NEW", u"NEW", CurrentPasswordIncorrect},
        {"current password with a trailing space", u"OLD", u"OLD ", u"NEW", u"NEW", CurrentPasswordIncorrect},
        {"both wrong: the current password is reported", u"OLD", u"X", u"NEW", u"NEX", CurrentPasswordIncorrect},
        {"confirmation differs in one character", u"OLD", u"OLD", u"NEW1", u"NEW2", NewPasswordsDiffer},
        {"confirmation missing", u"", u"", u"NEW", u"", NewPasswordsDiffer},
        {"confirmation longer", u"", u"", u"NEW", u"NEWW", NewPasswordsDiffer},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckPasswordChange(c.InForce, c.Current, c.New, c.Confirm), c.Expected) << c.Name;
    }
}

class ApplyPasswordChangeTest : public ::testing::Test {
  protected:
    ApplyPasswordChangeTest() {
        DataItem& folder = Root.Append(MakeFolder(u"Work", u"", 250, 24));
        folder.Append(MakeText(u"Hello", u"", 24));
        // The file sealed with "OLD", and two backups of earlier versions sealed with it too. Each save changes the
        // library: a save of unchanged bytes makes no backup.
        for (int i = 0; i < 3; ++i) {
            folder.Tag = 250 + i;
            SaveDataToFile(Store, Root, kFile, u"OLD");
        }
    }

    // Every copy of the library, the file and its backups.
    std::vector<std::filesystem::path> Copies() {
        std::vector<std::filesystem::path> copies = ListBackups(Store, kFile);
        copies.push_back(kFile);
        return copies;
    }

    // Calls are counted from the store's creation, the fixture's own saves included.
    void FailNextCall(StoreCall call) { Store.FailCall(call, Store.CallCount(call) + 1); }

    MemoryFileStore Store;
    DataItem Root;
};

TEST_F(ApplyPasswordChangeTest, TheOldPasswordOpensNoCopyAfterwards) {
    ASSERT_EQ(ListBackups(Store, kFile).size(), 2u);
    const SaveResult result = ApplyPasswordChange(Store, Root, kFile, u"NEW");
    EXPECT_EQ(result.Outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.Warning, "");
    // The backup this save made holds the version sealed with "OLD": it goes too.
    EXPECT_TRUE(ListBackups(Store, kFile).empty());
    for (const auto& copy : Copies()) {
        EXPECT_FALSE(IsPasswordCorrect(Store.FileBytes(copy), u"OLD")) << copy;
    }
    DataItem loaded;
    LoadDataFromFile(Store, kFile, u"NEW", loaded);
    ASSERT_EQ(loaded.Count(), 1u);
    EXPECT_EQ(loaded.ChildAt(0).Caption, u"Work");
}

TEST_F(ApplyPasswordChangeTest, TheEmptyPasswordRemovesTheProtection) {
    ApplyPasswordChange(Store, Root, kFile, u"");
    EXPECT_TRUE(IsPasswordCorrect(Store.FileBytes(kFile), u""));
    EXPECT_TRUE(ListBackups(Store, kFile).empty());
}

TEST_F(ApplyPasswordChangeTest, AFailedSaveThrowsAndKeepsEveryCopy) {
    const auto before = Store.Files();
    FailNextCall(StoreCall::WriteNewFile);
    EXPECT_THROW(ApplyPasswordChange(Store, Root, kFile, u"NEW"), FileStoreError);
    EXPECT_EQ(Store.Files(), before);
}

TEST_F(ApplyPasswordChangeTest, AnUnavailableFolderWritesAndDeletesNothing) {
    const auto before = Store.Files();
    FailNextCall(StoreCall::EnsureDirectory);
    const SaveResult result = ApplyPasswordChange(Store, Root, kFile, u"NEW");
    EXPECT_EQ(result.Outcome, SaveOutcome::FolderUnavailable);
    EXPECT_EQ(Store.Files(), before);
}

// The new file is in place once the backups are being deleted, so a backup that cannot be read is a warning, not
// an error that would make the caller keep the old password for the next save.
TEST_F(ApplyPasswordChangeTest, ABackupThatCannotBeCheckedIsAWarningAfterASuccessfulSave) {
    FailNextCall(StoreCall::ReadFileHead);
    const SaveResult result = ApplyPasswordChange(Store, Root, kFile, u"NEW");
    EXPECT_EQ(result.Outcome, SaveOutcome::Saved);
    EXPECT_NE(result.Warning.find("Some backups were not checked or deleted"), std::string::npos) << result.Warning;
    // The other two backups are gone; the one that could not be read is left.
    EXPECT_EQ(ListBackups(Store, kFile).size(), 1u);
    EXPECT_TRUE(IsPasswordCorrect(Store.FileBytes(kFile), u"NEW"));
}

}  // namespace
}  // namespace norvane
