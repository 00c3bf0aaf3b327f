// Safe saving against an in-memory store: where files end up, how backups are named and pruned, and that a failure
// at any step leaves the previous file as it was.
#include "core/SafeSave.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MemoryFileStore.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;
using Bytes = MemoryFileStore::Bytes;

// The bytes of a text, for writing to and comparing with the store.
Bytes B(std::string_view text) {
    return {text.begin(), text.end()};
}

// The store's files by generic path, as text, so that failures print readably.
std::map<std::string, std::string> Snapshot(const MemoryFileStore& store) {
    std::map<std::string, std::string> files;
    for (const auto& [path, bytes] : store.Files()) {
        files[path.generic_string()] = std::string(bytes.begin(), bytes.end());
    }
    return files;
}

// File names only, so that expectations do not depend on the folder.
std::vector<std::string> Names(const std::vector<fs::path>& paths) {
    std::vector<std::string> names;
    for (const fs::path& path : paths) {
        names.push_back(path.filename().string());
    }
    return names;
}

// Each test gets a fresh in-memory store holding /data/Norvane.db, with backups going to
// /data/Backups and a clock the test controls.
class SafeSaveTest : public ::testing::Test {
  protected:
    SafeSaveTest() {
        // The lambda reads now_ through this on each call, so later changes from Tick or direct
        // assignment reach the save.
        options_.Now = [this] { return now_; };
    }

    SaveResult Save(std::string_view text) { return SaveFileSafely(store_, target_, B(text), options_); }

    // Advances the clock by whole seconds, carrying into minutes and hours.
    void Tick(int seconds = 1) {
        // From 00:15:02, Tick() gives 0 * 3600 + 15 * 60 + 2 + 1 = 903 seconds, which is 00:15:03.
        // Only the time of day changes; the date fields stay as they are.
        const int total = now_.Hour * 3600 + now_.Minute * 60 + now_.Second + seconds;
        now_.Hour = total / 3600;
        now_.Minute = total / 60 % 60;
        now_.Second = total % 60;
    }

    // The tests expect ListBackups to give the backups in save order, oldest first.
    std::vector<std::string> BackupNames() { return Names(ListBackups(store_, target_)); }

    MemoryFileStore store_;
    const fs::path folder_ = fs::path("/data");
    const fs::path target_ = folder_ / "Norvane.db";
    const fs::path backups_ = folder_ / "Backups";
    // The fields read as year, month, day, hour, minute, second and millisecond, which produce the
    // backup name stamp 20261213-001502-123.
    LocalTime now_{2026, 12, 13, 0, 15, 2, 123};
    SaveOptions options_;
};

// With no earlier file, nothing is backed up and the new file is moved into place without using
// ReplaceWith.
TEST_F(SafeSaveTest, FirstSaveMovesTheNewFileIntoPlace) {
    const SaveResult result = Save("first");

    EXPECT_EQ(result.Outcome, SaveOutcome::Saved);
    EXPECT_TRUE(result.Backup.empty());
    EXPECT_TRUE(result.Warning.empty());
    ASSERT_EQ(store_.Files().size(), 1u);
    EXPECT_EQ(store_.FileBytes(target_), B("first"));
    EXPECT_EQ(store_.CallCount(StoreCall::MoveFileReplacing), 1);
    EXPECT_EQ(store_.CallCount(StoreCall::ReplaceWith), 0);
}

// The old bytes move to Backups under Norvane-date-time-milliseconds.db, taken from the clock at
// the time of the save.
TEST_F(SafeSaveTest, SecondSaveKeepsTheOldVersionUnderTheClocksName) {
    store_.PutFile(target_, B("old"));

    const SaveResult result = Save("new");

    const fs::path expected = backups_ / "Norvane-20261213-001502-123.db";
    EXPECT_EQ(result.Outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.Backup.generic_string(), expected.generic_string());
    EXPECT_TRUE(result.Warning.empty());
    EXPECT_EQ(store_.FileBytes(target_), B("new"));
    EXPECT_EQ(store_.FileBytes(expected), B("old"));
    EXPECT_EQ(store_.Files().size(), 2u);
}

// Even without a backup, the old file is swapped out through ReplaceWith.
TEST_F(SafeSaveTest, WithoutBackupsTheOldVersionIsReplacedOnly) {
    options_.KeepBackups = false;
    store_.PutFile(target_, B("old"));

    const SaveResult result = Save("new");

    EXPECT_TRUE(result.Backup.empty());
    ASSERT_EQ(store_.Files().size(), 1u);
    EXPECT_EQ(store_.FileBytes(target_), B("new"));
    EXPECT_EQ(store_.CallCount(StoreCall::ReplaceWith), 1);
}

TEST_F(SafeSaveTest, BackupNamesPadEveryField) {
    // Each single-digit field is padded: month 1 becomes 01 and millisecond 6 becomes 006.
    now_ = {2027, 1, 2, 3, 4, 5, 6};
    store_.PutFile(target_, B("old"));

    EXPECT_EQ(Save("new").Backup.filename().string(), "Norvane-20270102-030405-006.db");
}

// All saves share the clock's millisecond, so the second and later backups get -1, -2 and so on.
TEST_F(SafeSaveTest, SavesInTheSameMillisecondGetCountedSuffixesAndSortAfterTheFirst) {
    store_.PutFile(target_, B("v0"));
    for (const char* text : {"v1", "v2", "v3"}) {
        Save(text);
    }

    EXPECT_THAT(BackupNames(),
                ::testing::ElementsAre("Norvane-20261213-001502-123.db", "Norvane-20261213-001502-123-1.db",
                                       "Norvane-20261213-001502-123-2.db"));
    // The backup made while saving v3 holds v2, the bytes the file had before that save.
    EXPECT_EQ(store_.FileBytes(backups_ / "Norvane-20261213-001502-123-2.db"), B("v2"));

    // Pruning must go by save order, not by plain name order (in which "-1.db" sorts before ".db").
    options_.MaxBackups = 2;
    Save("v4");
    EXPECT_THAT(BackupNames(),
                ::testing::ElementsAre("Norvane-20261213-001502-123-2.db", "Norvane-20261213-001502-123-3.db"));
    EXPECT_EQ(store_.FileBytes(target_), B("v4"));
}

// Only names with the exact backup pattern of this target are counted or pruned. The oldest
// backup, dated 2000, is pruned along with the rest beyond twenty.
TEST_F(SafeSaveTest, KeepsTheTwentyNewestBackupsAndLeavesOtherFilesAlone) {
    const std::vector<std::string> unrelated = {
        "notes.txt",
        "Norvane-mine.db",                   // a copy the user named
        "Norvane-20000101-000000-000.bak",   // another extension
        "Other-20000101-000000-000.db",      // another file's backup
        "Norvane-20000101-000000-000-0.db",  // not a suffix we write
        "Norvane-2000011-000000-000.db",     // a digit short
    };
    for (const std::string& name : unrelated) {
        store_.PutFile(backups_ / name, B("keep me"));
    }
    store_.PutFile(backups_ / "Norvane-20000101-000000-000.db", B("oldest backup"));

    std::vector<std::string> expected;
    // Save 0 creates the file, so it makes no backup. Save i (for i >= 1) makes a backup stamped
    // with second 2 + i, because the clock ticks once after every save, giving 24 new backups.
    for (int i = 0; i < 25; ++i) {
        if (i > 0) {
            // The seconds field is padded by hand: "00150" + "3" for i = 1, and "0015" + "10" for
            // i = 8.
            expected.push_back("Norvane-20261213-" + std::string(i + 2 < 10 ? "00150" : "0015") +
                               std::to_string(i + 2) + "-123.db");
        }
        Save(std::to_string(i));
        Tick();
    }
    // Of the 24 new backups and the dated 2000 one, only the 20 newest remain: seconds 07 to 26.
    expected.erase(expected.begin(), expected.end() - 20);

    EXPECT_EQ(BackupNames(), expected);
    EXPECT_EQ(store_.FileBytes(target_), B("24"));
    // The newest backup holds "23", the bytes the file had before the last save.
    EXPECT_EQ(store_.FileBytes(backups_ / expected.back()), B("23"));
    for (const std::string& name : unrelated) {
        EXPECT_TRUE(store_.HasFile(backups_ / name)) << name;
    }
    EXPECT_EQ(store_.Files().size(), 1 + 20 + unrelated.size());
}

// Twenty small edits after a mistake must not push the last good copy of an earlier day out of the folder.
TEST_F(SafeSaveTest, BesidesTheTwentyNewestTheNewestBackupOfEachOfTheLastSevenDaysStays) {
    // The clock stands at 20:00 on the 13th. The seven days kept by date are the 7th through the
    // 13th.
    now_ = LocalTime{2026, 12, 13, 20, 0, 0, 0};
    std::vector<std::string> todays;
    for (int i = 0; i < 25; ++i) {
        // The names run from 10:00:00 to 10:00:24 on the clock's day.
        todays.push_back("Norvane-20261213-1000" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "-000.db");
    }
    const std::vector<std::string> older = {
        "Norvane-20261201-120000-000.db",  // beyond the seven days
        "Norvane-20261206-120000-000.db",  // the day before the seven days
        "Norvane-20261207-090000-000.db",  // the first of the seven days: kept
        "Norvane-20261209-120000-000.db",  // kept
        "Norvane-20261212-080000-000.db",  // an older one of its day
        "Norvane-20261212-160000-000.db",  // the newest of its day: kept
        "Norvane-20261214-000000-000.db",  // a day ahead of the clock: counts among the newest only
    };
    for (const std::string& name : older) {
        store_.PutFile(backups_ / name, B("older"));
    }
    for (const std::string& name : todays) {
        store_.PutFile(backups_ / name, B("today"));
    }
    store_.PutFile(target_, B("previous"));

    const SaveResult result = Save("new");

    // Checked first so that a pruning failure prints its warning instead of a confusing list
    // mismatch.
    ASSERT_TRUE(result.Warning.empty()) << result.Warning;
    // Besides the twenty newest, only the newest backup of the 7th, the 9th and the 12th survive.
    // The 12th's 08:00 copy goes, as do the 1st and the 6th, which fall outside the seven days.
    std::vector<std::string> expected = {"Norvane-20261207-090000-000.db", "Norvane-20261209-120000-000.db",
                                         "Norvane-20261212-160000-000.db"};
    // The twenty newest: the one just made, the one a day ahead and the eighteen newest of today's.
    expected.insert(expected.end(), todays.end() - 18, todays.end());
    // The backup made by this save, named from the clock as 20:00:00.000.
    expected.push_back("Norvane-20261213-200000-000.db");
    expected.push_back("Norvane-20261214-000000-000.db");
    EXPECT_EQ(BackupNames(), expected);
    EXPECT_EQ(store_.FileBytes(result.Backup), B("previous"));
}

// Comparing bytes before writing means an unchanged save leaves the store exactly as it was, with
// no pruning either.
TEST_F(SafeSaveTest, SavingTheBytesTheFileAlreadyHoldsWritesNothingAndMakesNoBackup) {
    store_.PutFile(target_, B("same"));
    store_.PutFile(backups_ / "Norvane-20261212-080000-000.db", B("older"));
    const auto before = Snapshot(store_);

    const SaveResult result = Save("same");

    EXPECT_EQ(result.Outcome, SaveOutcome::Saved);
    EXPECT_TRUE(result.Backup.empty());
    EXPECT_EQ(Snapshot(store_), before);
    EXPECT_EQ(store_.CallCount(StoreCall::WriteNewFile), 0);

    // One byte more is a change again.
    EXPECT_FALSE(Save("same!").Backup.empty());
    EXPECT_EQ(store_.FileBytes(target_), B("same!"));
}

TEST_F(SafeSaveTest, ABackupsFolderThatCannotBeCreatedDoesNotStopTheSave) {
    store_.PutFile(target_, B("previous"));
    // The second EnsureDirectory call is the one that fails, so the data folder can be made but
    // the Backups folder cannot.
    store_.FailCall(StoreCall::EnsureDirectory, 2);  // the data folder first, then Backups

    const SaveResult result = Save("new");

    EXPECT_EQ(result.Outcome, SaveOutcome::Saved);
    EXPECT_TRUE(result.BackupFolderUnavailable);
    EXPECT_TRUE(result.Backup.empty());
    EXPECT_EQ(store_.FileBytes(target_), B("new"));
    // Still swapped in atomically, never written over in place.
    EXPECT_EQ(store_.CallCount(StoreCall::ReplaceWith), 1);
    EXPECT_EQ(store_.Files().size(), 1u);

    // The next save's EnsureDirectory calls come after the injected failure, so the backup folder
    // works again.
    EXPECT_FALSE(Save("newer").BackupFolderUnavailable);
}

// Only names made of the target's file name, ".tmp-" and exactly 16 lowercase hex digits are
// removed. The return value counts the removed files.
TEST_F(SafeSaveTest, TemporaryFilesOfInterruptedSavesAreRemovedAndNothingElse) {
    const std::vector<std::string> temps = {"Norvane.db.tmp-0123456789abcdef", "Norvane.db.tmp-ffffffffffffffff"};
    const std::vector<std::string> others = {
        "Norvane.db",
        "Norvane.db.tmp-0123456789abcde",    // a digit short
        "Norvane.db.tmp-0123456789ABCDEF",   // not a name a save writes
        "Norvane.db.tmp-0123456789abcdef0",  // a digit more
        "Other.db.tmp-0123456789abcdef",     // another file's
        "Norvane.db.unreadable-20261213-001502",
    };
    for (const std::string& name : temps) {
        store_.PutFile(folder_ / name, B("partial"));
    }
    for (const std::string& name : others) {
        store_.PutFile(folder_ / name, B("keep"));
    }

    EXPECT_EQ(RemoveInterruptedSaves(store_, target_), temps.size());

    for (const std::string& name : temps) {
        EXPECT_FALSE(store_.HasFile(folder_ / name)) << name;
    }
    for (const std::string& name : others) {
        EXPECT_TRUE(store_.HasFile(folder_ / name)) << name;
    }
    // A target folder that does not exist yields 0 rather than an error.
    EXPECT_EQ(RemoveInterruptedSaves(store_, folder_ / "Missing" / "Norvane.db"), 0u);
}

// Backups dated in 2030 sort after the one this save makes. With a limit of two, the newest 2030
// backup and the one just made remain, so the new backup survives even though its date is the
// oldest.
TEST_F(SafeSaveTest, ABackupMadeAfterTheClockWentBackIsNotPrunedAtOnce) {
    options_.MaxBackups = 2;
    for (const char* name :
         {"Norvane-20300101-000000-000.db", "Norvane-20300101-000000-001.db", "Norvane-20300101-000000-002.db"}) {
        store_.PutFile(backups_ / name, B("future"));
    }
    store_.PutFile(target_, B("old"));

    const SaveResult result = Save("new");

    EXPECT_TRUE(result.Warning.empty());
    EXPECT_THAT(BackupNames(),
                ::testing::ElementsAre("Norvane-20261213-001502-123.db", "Norvane-20300101-000000-002.db"));
    EXPECT_EQ(store_.FileBytes(result.Backup), B("old"));
}

// Without options_.Now the stamp cannot be predicted, so only the single backup and its bytes are
// checked.
TEST_F(SafeSaveTest, TheSystemClockNamesBackupsByDefault) {
    options_.Now = nullptr;
    store_.PutFile(target_, B("old"));

    const SaveResult result = Save("new");

    ASSERT_EQ(BackupNames(), std::vector<std::string>{result.Backup.filename().string()});
    EXPECT_EQ(store_.FileBytes(result.Backup), B("old"));
}

TEST_F(SafeSaveTest, ATargetWithoutAFileNameIsRefused) {
    // A path ending in a separator has no file name; it is refused before anything is written.
    EXPECT_THROW(SaveFileSafely(store_, folder_ / "", B("x"), options_), FileStoreError);
    EXPECT_TRUE(store_.Files().empty());
}

// Nth picks which call of that kind fails. PartialWrite makes the failing write leave a partial
// file behind.
struct InjectedFailure {
    const char* Name;
    StoreCall Call;
    int Nth;
    bool PartialWrite;
    bool TargetExists;
    bool KeepBackups;
    bool Throws;  // false: the save reports FolderUnavailable
};

// On a save that keeps a backup, the first Exists call is for the target, the second for the
// backup name and the third for the temporary name. A failing first EnsureDirectory means the
// target folder is missing, and the save reports that instead of throwing.
constexpr InjectedFailure kFailures[] = {
    {"target folder cannot be created", StoreCall::EnsureDirectory, 1, false, true, true, false},
    {"target folder cannot be created, first save", StoreCall::EnsureDirectory, 1, false, false, true, false},
    {"target cannot be looked up", StoreCall::Exists, 1, false, true, true, true},
    {"backup name cannot be looked up", StoreCall::Exists, 2, false, true, true, true},
    {"temporary name cannot be looked up", StoreCall::Exists, 3, false, true, true, true},
    {"write fails before any byte", StoreCall::WriteNewFile, 1, false, true, true, true},
    {"write fails halfway and leaves its file", StoreCall::WriteNewFile, 1, true, true, true, true},
    {"write fails halfway, first save", StoreCall::WriteNewFile, 1, true, false, true, true},
    {"swap fails", StoreCall::ReplaceWith, 1, false, true, true, true},
    {"swap without backup fails", StoreCall::ReplaceWith, 1, false, true, false, true},
    {"rename of the first save fails", StoreCall::MoveFileReplacing, 1, false, false, true, true},
};

// Each case uses its own store, so call counts start fresh. Only KeepBackups is changed on the
// shared options_.
TEST_F(SafeSaveTest, AFailureAtAnyStepLeavesThePreviousFilesAsTheyWere) {
    for (const InjectedFailure& failure : kFailures) {
        SCOPED_TRACE(failure.Name);
        MemoryFileStore store;
        if (failure.TargetExists) {
            store.PutFile(target_, B("previous"));
        }
        store.PutFile(backups_ / "Norvane-20200101-000000-000.db", B("older"));
        const auto before = Snapshot(store);
        store.FailCall(failure.Call, failure.Nth, failure.PartialWrite);
        options_.KeepBackups = failure.KeepBackups;

        if (failure.Throws) {
            EXPECT_THROW(SaveFileSafely(store, target_, B("replacement"), options_), FileStoreError);
        } else {
            EXPECT_EQ(SaveFileSafely(store, target_, B("replacement"), options_).Outcome,
                      SaveOutcome::FolderUnavailable);
            // No write may be attempted once the target folder is unavailable.
            EXPECT_EQ(store.CallCount(StoreCall::WriteNewFile), 0);
        }
        // Same files with the same bytes: the target untouched, no temporary file, no stray backup.
        EXPECT_EQ(Snapshot(store), before);
    }
}

// Mentions is a substring the save's warning is expected to contain.
struct PruneFailure {
    const char* Name;
    StoreCall Call;
    int Nth;
    const char* Mentions;
};

// A successful save calls Exists for the target, the backup name and the temporary name before pruning starts.
constexpr PruneFailure kPruneFailures[] = {
    {"listing the backups fails", StoreCall::ListFiles, 1, "injected failure to list"},
    {"an old backup cannot be deleted", StoreCall::RemoveFile, 1, "Norvane-20200101-000000-000.db"},
    {"an old backup cannot be looked up after deleting", StoreCall::Exists, 4, "injected failure to look up"},
};

TEST_F(SafeSaveTest, AFailureWhilePruningIsAWarningAndTheSaveStands) {
    // A limit of one forces the 2020 backup to be pruned, so each injected failure happens during
    // pruning.
    options_.MaxBackups = 1;
    for (const PruneFailure& failure : kPruneFailures) {
        SCOPED_TRACE(failure.Name);
        MemoryFileStore store;
        store.PutFile(target_, B("previous"));
        store.PutFile(backups_ / "Norvane-20200101-000000-000.db", B("older"));
        store.FailCall(failure.Call, failure.Nth);

        const SaveResult result = SaveFileSafely(store, target_, B("replacement"), options_);

        EXPECT_EQ(result.Outcome, SaveOutcome::Saved);
        EXPECT_THAT(result.Warning, ::testing::HasSubstr(failure.Mentions));
        EXPECT_EQ(store.FileBytes(target_), B("replacement"));
        EXPECT_EQ(store.FileBytes(result.Backup), B("previous"));
    }
}

// Four of the five files match the backup pattern, including the -1 suffix. Their first bytes are
// "OLD", "NEW", "OLD" and "NE". "unrelated.db" does not match.
class DeleteBackupsTest : public SafeSaveTest {
  protected:
    DeleteBackupsTest() {
        store_.PutFile(target_, B("NEW current"));
        store_.PutFile(backups_ / "Norvane-20260101-000000-000.db", B("OLD first"));
        store_.PutFile(backups_ / "Norvane-20260102-000000-000.db", B("NEW second"));
        store_.PutFile(backups_ / "Norvane-20260103-000000-000-1.db", B("OLD third"));
        store_.PutFile(backups_ / "Norvane-20260104-000000-000.db", B("NE"));
        store_.PutFile(backups_ / "unrelated.db", B("OLD but not a backup"));
    }

    // Accepts only a head of exactly three bytes equal to "NEW". The literal is used only for its
    // first three characters.
    static bool StartsWithNew(std::span<const std::uint8_t> head) {
        return head.size() == 3 && std::equal(head.begin(), head.end(), "NEW");
    }
};

TEST_F(DeleteBackupsTest, DeletesTheBackupsWhoseHeadIsRejected) {
    // The 1st, 3rd and 4th backups are deleted. The target and unrelated.db are never read, even
    // though the target starts with "NEW".
    EXPECT_EQ(DeleteBackupsNotMatching(store_, target_, StartsWithNew, 3), 3u);

    // The short backup's head is shorter than asked for, and so rejected.
    EXPECT_EQ(BackupNames(), std::vector<std::string>{"Norvane-20260102-000000-000.db"});
    EXPECT_TRUE(store_.HasFile(backups_ / "unrelated.db"));
    EXPECT_EQ(store_.FileBytes(target_), B("NEW current"));
}

TEST_F(DeleteBackupsTest, ABackupThatCannotBeReadIsReportedAfterTheOthersAreDone) {
    // The first head read fails. The expected message names the 20260101 backup, so the reads
    // start with the oldest.
    store_.FailCall(StoreCall::ReadFileHead, 1);

    try {
        DeleteBackupsNotMatching(store_, target_, StartsWithNew, 3);
        ADD_FAILURE() << "expected FileStoreError";
    } catch (const FileStoreError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Norvane-20260101-000000-000.db"));
    }
    // The first backup could not be checked and stays; the other rejected ones are gone.
    EXPECT_EQ(BackupNames(),
              (std::vector<std::string>{"Norvane-20260101-000000-000.db", "Norvane-20260102-000000-000.db"}));
}

// A missing Backups folder gives 0 rather than an error.
TEST_F(DeleteBackupsTest, NoBackupFolderMeansNothingToDelete) {
    MemoryFileStore empty;
    empty.PutFile(target_, B("NEW"));
    EXPECT_EQ(DeleteBackupsNotMatching(empty, target_, StartsWithNew, 3), 0u);
    EXPECT_EQ(empty.Files().size(), 1u);
}

// A data file the program could not open is copied aside before anything can save over it; copies never clash.
TEST_F(SafeSaveTest, UnreadableFileIsCopiedBesideItUnderADatedName) {
    // Writes the target first, so there is a file to copy aside.
    ASSERT_EQ(Save("cannot be opened").Outcome, SaveOutcome::Saved);
    // The copy goes beside the target, named ".unreadable-" plus the date and the time to the
    // second, without milliseconds. A second copy in the same second gets "-1".
    const fs::path first = PreserveUnreadableFile(store_, target_, now_);
    EXPECT_EQ(first, folder_ / "Norvane.db.unreadable-20261213-001502");
    const fs::path second = PreserveUnreadableFile(store_, target_, now_);
    EXPECT_EQ(second, folder_ / "Norvane.db.unreadable-20261213-001502-1");
    EXPECT_EQ(store_.FileBytes(first), B("cannot be opened"));
    EXPECT_EQ(store_.FileBytes(second), B("cannot be opened"));
    EXPECT_EQ(store_.FileBytes(target_), B("cannot be opened"));

    // Later saves and their pruning leave the copies alone.
    for (int i = 0; i < 25; ++i) {
        Tick();
        Save("saved " + std::to_string(i));
    }
    EXPECT_TRUE(store_.HasFile(first));
    EXPECT_TRUE(store_.HasFile(second));
}

}  // namespace
}  // namespace norvane
