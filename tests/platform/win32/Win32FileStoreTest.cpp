// The Win32 file store on real files in a temporary folder (with a non-ASCII name): safe saves, a target locked by
// another handle, refusals that keep every file, listing and reading.
#include "platform/win32/Win32FileStore.h"

#include <windows.h>

#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/SafeSave.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Turns the text into bytes, one per char.
Bytes B(std::string_view text) {
    return {text.begin(), text.end()};
}

// Wraps CreateFileW; INVALID_HANDLE_VALUE becomes nullptr, so callers can test the result as a
// bool.
UniqueKernelHandle Open(const fs::path& path, DWORD access, DWORD share, DWORD disposition) {
    const HANDLE handle =
        CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return UniqueKernelHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Written and read with plain Win32 calls, independent of the store under test.
void Put(const fs::path& path, std::string_view text) {
    // Opens with no sharing and creates or truncates the file. An ASSERT here ends only Put, not
    // the calling test.
    const UniqueKernelHandle file = Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_TRUE(file) << "cannot create " << path.string();
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
}

std::string Contents(const fs::path& path) {
    const UniqueKernelHandle file = Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    // Returns a marker instead of throwing, so a failed comparison shows what happened.
    if (!file) {
        return "<cannot open>";
    }
    // One ReadFile of at most 4096 bytes, enough for the short texts these tests write.
    std::string text(4096, '\0');
    DWORD read = 0;
    ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    text.resize(read);
    return text;
}

// Collects the bare names of the files and folders directly inside dir.
std::set<std::wstring> Entries(const fs::path& dir) {
    std::set<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().wstring());
    }
    return names;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

class Win32FileStoreTest : public ::testing::Test {
  protected:
    Win32FileStoreTest() {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        // The process id and tick count keep repeated or parallel runs apart. The non-ASCII part
        // means every path here must survive the wide-character calls.
        dir_ = fs::path(temp) / (L"Norvane-\u0422\u0435\u0441\u0442-\u6d4b\u8bd5-" +
                                 std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64()));
        fs::create_directories(dir_);
        target_ = dir_ / L"Norvane.db";
        // A fixed clock makes the time-stamped backup name known in advance.
        options_.Now = [] { return LocalTime{2026, 12, 13, 0, 15, 2, 123}; };
    }
    ~Win32FileStoreTest() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    Win32FileStore store_;
    fs::path dir_;
    fs::path target_;
    SaveOptions options_;
};

// The first save creates the file. The second must move the old bytes into Backups under a name
// built from the fixed clock and leave no temporary file beside them.
TEST_F(Win32FileStoreTest, SavingTwiceKeepsTheOldBytesAsABackupAndNoTemporaryFile) {
    EXPECT_EQ(SaveFileSafely(store_, target_, B("first"), options_).Outcome, SaveOutcome::Saved);
    const SaveResult second = SaveFileSafely(store_, target_, B("second"), options_);

    EXPECT_EQ(Contents(target_), "second");
    EXPECT_EQ(second.Backup, dir_ / L"Backups" / L"Norvane-20261213-001502-123.db");
    EXPECT_EQ(Contents(second.Backup), "first");
    EXPECT_TRUE(second.Warning.empty()) << second.Warning;
    EXPECT_EQ(Entries(dir_), (std::set<std::wstring>{L"Backups", L"Norvane.db"}));
    EXPECT_EQ(Entries(dir_ / L"Backups"), std::set<std::wstring>{L"Norvane-20261213-001502-123.db"});
}

TEST_F(Win32FileStoreTest, ReplacingWithoutABackupLeavesNoOtherFile) {
    // With KeepBackups off, replacing must leave neither a Backups folder nor a side file.
    options_.KeepBackups = false;
    Put(target_, "old");

    SaveFileSafely(store_, target_, B("new"), options_);

    EXPECT_EQ(Contents(target_), "new");
    EXPECT_EQ(Entries(dir_), std::set<std::wstring>{L"Norvane.db"});
}

TEST_F(Win32FileStoreTest, ALockedTargetFailsTheSaveAndKeepsTheOldFile) {
    // Runs once without backups and once with them; SCOPED_TRACE tags each failure with its pass.
    for (const bool keepBackups : {false, true}) {
        SCOPED_TRACE(keepBackups ? "with backup" : "without backup");
        options_.KeepBackups = keepBackups;
        Put(target_, "old");
        {
            // Another program reading the file and letting nobody write, rename or delete it meanwhile.
            const UniqueKernelHandle lock = Open(target_, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
            ASSERT_TRUE(lock);

            // The lock handle shares only reading, so writing, renaming or deleting the target
            // fails and the save must throw FileStoreError.
            EXPECT_THROW(SaveFileSafely(store_, target_, B("new"), options_), FileStoreError);
        }
        EXPECT_EQ(Contents(target_), "old");
        std::set<std::wstring> expected{L"Norvane.db"};
        if (keepBackups) {
            expected.insert(L"Backups");
            // Backups may be created before the failure but must stay empty.
            EXPECT_TRUE(Entries(dir_ / L"Backups").empty());
        }
        EXPECT_EQ(Entries(dir_), expected);
    }
}

TEST_F(Win32FileStoreTest, WriteNewFileRefusesAnExistingFileAndKeepsIt) {
    Put(target_, "keep");

    try {
        store_.WriteNewFile(target_, B("other"));
        ADD_FAILURE() << "expected FileStoreError";
    } catch (const FileStoreError& error) {
        EXPECT_TRUE(Contains(error.what(), PathToUtf8(target_))) << error.what();
        // The message must carry the path in UTF-8 and the system error code in parentheses.
        EXPECT_TRUE(Contains(error.what(), "(80)")) << error.what();
    }
    EXPECT_EQ(Contents(target_), "keep");
}

TEST_F(Win32FileStoreTest, ReplaceRefusesABackupNameThatIsTaken) {
    Put(target_, "old");
    Put(dir_ / L"replacement", "new");
    Put(dir_ / L"backup", "earlier");

    // A backup name that is already taken makes ReplaceWith refuse, and all three files keep their
    // bytes.
    EXPECT_THROW(store_.ReplaceWith(target_, dir_ / L"replacement", dir_ / L"backup"), FileStoreError);

    EXPECT_EQ(Contents(target_), "old");
    EXPECT_EQ(Contents(dir_ / L"replacement"), "new");
    EXPECT_EQ(Contents(dir_ / L"backup"), "earlier");
}

TEST_F(Win32FileStoreTest, AFailedReplaceWithoutABackupLeavesNoSideFile) {
    Put(target_, "old");

    // An empty backup path means no backup. A missing replacement throws and must leave no side
    // file.
    EXPECT_THROW(store_.ReplaceWith(target_, dir_ / L"missing", fs::path()), FileStoreError);

    EXPECT_EQ(Contents(target_), "old");
    EXPECT_EQ(Entries(dir_), std::set<std::wstring>{L"Norvane.db"});
}

TEST_F(Win32FileStoreTest, EnsureDirectoryCreatesParentsAndReportsABlockingFile) {
    EXPECT_TRUE(store_.EnsureDirectory(dir_ / L"a" / L"b" / L"c"));
    EXPECT_TRUE(fs::is_directory(dir_ / L"a" / L"b" / L"c"));
    Put(dir_ / L"blocker", "file");
    // A plain file in the path makes EnsureDirectory return false. SaveFileSafely turns that into
    // the FolderUnavailable outcome instead of an exception.
    EXPECT_FALSE(store_.EnsureDirectory(dir_ / L"blocker" / L"sub"));
    EXPECT_EQ(SaveFileSafely(store_, dir_ / L"blocker" / L"sub" / L"Norvane.db", B("x"), options_).Outcome,
              SaveOutcome::FolderUnavailable);
}

TEST_F(Win32FileStoreTest, ListsPlainFilesByNameOnly) {
    Put(dir_ / L"a.db", "a");
    Put(dir_ / L"\u6d4b.txt", "b");
    fs::create_directory(dir_ / L"folder");

    // ListFiles returns bare names and skips folders. A missing folder gives an empty list, not an
    // error.
    const std::vector<fs::path> listed = store_.ListFiles(dir_);

    std::set<std::wstring> names;
    for (const fs::path& name : listed) {
        names.insert(name.wstring());
    }
    EXPECT_EQ(names, (std::set<std::wstring>{L"a.db", L"\u6d4b.txt"}));
    EXPECT_TRUE(store_.ListFiles(dir_ / L"missing").empty());
}

TEST_F(Win32FileStoreTest, ReadsWholeFilesAndHeads) {
    Put(dir_ / L"f", "0123456789");

    EXPECT_EQ(store_.ReadFile(dir_ / L"f"), B("0123456789"));
    // ReadFileHead reads at most the count: 3 gives the first three bytes, 100 the whole ten, 0
    // nothing.
    EXPECT_EQ(store_.ReadFileHead(dir_ / L"f", 3), B("012"));
    EXPECT_EQ(store_.ReadFileHead(dir_ / L"f", 100), B("0123456789"));
    EXPECT_TRUE(store_.ReadFileHead(dir_ / L"f", 0).empty());
    try {
        store_.ReadFile(dir_ / L"missing");
        ADD_FAILURE() << "expected FileStoreError";
    } catch (const FileStoreError& error) {
        // The error of a failed read names the path.
        EXPECT_TRUE(Contains(error.what(), PathToUtf8(dir_ / L"missing"))) << error.what();
    }
    EXPECT_TRUE(store_.Exists(dir_ / L"f"));
    EXPECT_FALSE(store_.Exists(dir_ / L"missing"));
    // Exists is false, not an error, even when the parent is missing.
    EXPECT_FALSE(store_.Exists(dir_ / L"missing" / L"below"));
}

}  // namespace
}  // namespace norvane
