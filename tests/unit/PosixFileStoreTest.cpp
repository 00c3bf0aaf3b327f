// The POSIX file store on real files in a temporary folder: safe saves, refusals that keep every file, listing and
// reading.
#ifndef _WIN32

#include "platform/posix/PosixFileStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/SafeSave.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes B(std::string_view text) {
    return {text.begin(), text.end()};
}

// The unnamed stream closes at the end of the statement, so the file is complete before the store
// reads it.
void Put(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A set of plain names, so comparisons ignore the order the directory lists them in.
std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class PosixFileStoreTest : public ::testing::Test {
  protected:
    PosixFileStoreTest() {
        // mkdtemp fills in the X's in place, so the buffer is passed and read back. Throwing here
        // fails the test before any store call.
        std::string pattern = (fs::temp_directory_path() / "norvane-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        dir_ = pattern;
    }
    ~PosixFileStoreTest() override {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    PosixFileStore store_;
    fs::path dir_;
};

TEST_F(PosixFileStoreTest, SavingTwiceKeepsTheOldBytesAsABackupAndNoTemporaryFile) {
    const fs::path target = dir_ / "data" / "Norvane.db";
    SaveOptions options;
    // A pinned clock fixes the backup's time stamp, and so its name, in advance.
    options.Now = [] { return LocalTime{2026, 12, 13, 0, 15, 2, 123}; };

    EXPECT_EQ(SaveFileSafely(store_, target, B("first"), options).Outcome, SaveOutcome::Saved);
    const SaveResult second = SaveFileSafely(store_, target, B("second"), options);

    EXPECT_EQ(Contents(target), "second");
    EXPECT_EQ(second.Backup, dir_ / "data" / "Backups" / "Norvane-20261213-001502-123.db");
    EXPECT_EQ(Contents(second.Backup), "first");
    EXPECT_EQ(Entries(dir_ / "data"), (std::set<std::string>{"Backups", "Norvane.db"}));
    EXPECT_EQ(Entries(dir_ / "data" / "Backups"), std::set<std::string>{"Norvane-20261213-001502-123.db"});
    // Two names for one file would mean the next save changes the backup too.
    EXPECT_EQ(fs::hard_link_count(target), 1u);
    EXPECT_EQ(fs::hard_link_count(second.Backup), 1u);
}

TEST_F(PosixFileStoreTest, ASaveOverAFolderFailsAndLeavesNoTemporaryFile) {
    const fs::path target = dir_ / "Norvane.db";
    // A folder stands where the file should be, so the final replace must fail.
    fs::create_directory(target);

    EXPECT_THROW(SaveFileSafely(store_, target, B("data")), FileStoreError);

    EXPECT_TRUE(fs::is_directory(target));
    // The Backups folder was already made before the failure; it stays, but empty, and no
    // temporary file is left beside the target.
    EXPECT_EQ(Entries(dir_), (std::set<std::string>{"Backups", "Norvane.db"}));
    EXPECT_TRUE(Entries(dir_ / "Backups").empty());
}

TEST_F(PosixFileStoreTest, AFolderBlockedByAFileIsUnavailable) {
    Put(dir_ / "blocker", "file");

    // A path below a regular file cannot be a folder. EnsureDirectory answers false rather than
    // throwing, and the save reports FolderUnavailable without touching the blocker.
    EXPECT_FALSE(store_.EnsureDirectory(dir_ / "blocker" / "sub"));
    EXPECT_EQ(SaveFileSafely(store_, dir_ / "blocker" / "sub" / "Norvane.db", B("data")).Outcome,
              SaveOutcome::FolderUnavailable);
    EXPECT_EQ(Contents(dir_ / "blocker"), "file");
    // Several missing levels are created by one call.
    EXPECT_TRUE(store_.EnsureDirectory(dir_ / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(dir_ / "a" / "b" / "c"));
}

TEST_F(PosixFileStoreTest, WriteNewFileRefusesAnExistingFileAndKeepsIt) {
    const fs::path path = dir_ / "Norvane.db";
    Put(path, "keep");

    try {
        // WriteNewFile must never overwrite; the message names the path and says it exists.
        store_.WriteNewFile(path, B("other"));
        ADD_FAILURE() << "expected FileStoreError";
    } catch (const FileStoreError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(path.string()));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("exists"));
    }
    EXPECT_EQ(Contents(path), "keep");
}

TEST_F(PosixFileStoreTest, NewFilesAreReadableByTheirOwnerOnly) {
    const fs::path path = dir_ / "Norvane.db";
    store_.WriteNewFile(path, B("secret"));

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Masking with 0777 compares only the permission bits, leaving the file-type bits out.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Contents(path), "secret");
}

TEST_F(PosixFileStoreTest, ReplaceRefusesABackupNameThatIsTaken) {
    Put(dir_ / "target", "old");
    Put(dir_ / "replacement", "new");
    Put(dir_ / "backup", "earlier");

    // A taken backup name stops the replace before anything moves, so all three files keep their
    // bytes.
    EXPECT_THROW(store_.ReplaceWith(dir_ / "target", dir_ / "replacement", dir_ / "backup"), FileStoreError);

    EXPECT_EQ(Contents(dir_ / "target"), "old");
    EXPECT_EQ(Contents(dir_ / "replacement"), "new");
    EXPECT_EQ(Contents(dir_ / "backup"), "earlier");
}

TEST_F(PosixFileStoreTest, AFailedReplaceTakesBackTheBackupName) {
    Put(dir_ / "target", "old");

    // The replacement does not exist, so the swap fails. No backup name is left behind, and the
    // target keeps a single link.
    EXPECT_THROW(store_.ReplaceWith(dir_ / "target", dir_ / "missing", dir_ / "backup"), FileStoreError);

    EXPECT_EQ(Contents(dir_ / "target"), "old");
    EXPECT_FALSE(fs::exists(dir_ / "backup"));
    EXPECT_EQ(fs::hard_link_count(dir_ / "target"), 1u);
}

TEST_F(PosixFileStoreTest, ListsPlainFilesByNameOnly) {
    Put(dir_ / "a.db", "a");
    Put(dir_ / "b.txt", "b");
    fs::create_directory(dir_ / "folder");
    // The folder and the symlink are both left out of the listing, although the link points at a
    // plain file.
    fs::create_symlink(dir_ / "a.db", dir_ / "link.db");

    const std::vector<fs::path> listed = store_.ListFiles(dir_);

    EXPECT_THAT(listed, ::testing::UnorderedElementsAre(fs::path("a.db"), fs::path("b.txt")));
    // A missing folder lists as empty, while a path that is a file throws.
    EXPECT_TRUE(store_.ListFiles(dir_ / "missing").empty());
    EXPECT_THROW(store_.ListFiles(dir_ / "a.db"), FileStoreError);
}

TEST_F(PosixFileStoreTest, ReadsWholeFilesAndHeads) {
    Put(dir_ / "f", "0123456789");
    struct Case {
        std::size_t Limit;
        std::string_view Expected;
    };
    // A limit of 0 reads nothing, and a limit past the end reads the whole file rather than
    // failing.
    for (const Case& c : {Case{0, ""}, Case{3, "012"}, Case{10, "0123456789"}, Case{100, "0123456789"}}) {
        EXPECT_EQ(store_.ReadFileHead(dir_ / "f", c.Limit), B(c.Expected)) << c.Limit;
    }
    EXPECT_EQ(store_.ReadFile(dir_ / "f"), B("0123456789"));
    try {
        store_.ReadFile(dir_ / "missing");
        ADD_FAILURE() << "expected FileStoreError";
    } catch (const FileStoreError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr((dir_ / "missing").string()));
    }
    // Reading a folder as a file throws instead of returning empty bytes.
    EXPECT_THROW(store_.ReadFile(dir_), FileStoreError);
}

TEST_F(PosixFileStoreTest, ExistsSeesFilesFoldersAndDanglingLinks) {
    Put(dir_ / "f", "x");
    fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");

    EXPECT_TRUE(store_.Exists(dir_ / "f"));
    EXPECT_TRUE(store_.Exists(dir_));
    // The dangling link counts as existing, so Exists looks at the link itself, not its target. A
    // path below a file gives false rather than an error.
    EXPECT_TRUE(store_.Exists(dir_ / "dangling"));
    EXPECT_FALSE(store_.Exists(dir_ / "missing"));
    EXPECT_FALSE(store_.Exists(dir_ / "f" / "below-a-file"));
}

}  // namespace
}  // namespace norvane

#endif  // _WIN32
