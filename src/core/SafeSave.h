// Saving a whole file so that its previous version survives any failure: a flushed temporary file in the same
// folder, an atomic swap, and dated backups of the versions replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "core/FileStore.h"

namespace norvane {

// A moment in local time, as backup names show it.
struct LocalTime {
    int Year = 0;
    int Month = 0;  // 1..12
    int Day = 0;    // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

// The system's local time now.
LocalTime LocalTimeNow();

struct SaveOptions {
    // Keep the replaced version in "<folder>/Backups/<stem>-YYYYMMDD-HHMMSS-mmm<ext>".
    bool KeepBackups = true;
    // How many of the newest backups of the file to keep; older ones are deleted after each save unless they are
    // the newest of one of the last KeepDailyDays days (today included). At least the one just made is always kept.
    std::size_t MaxBackups = 20;
    std::int64_t KeepDailyDays = 7;
    // The clock that names backups; empty means LocalTimeNow.
    std::function<LocalTime()> Now;
};

enum class SaveOutcome {
    Saved,
    FolderUnavailable,
    // Not attempted: the caller refused to save over a file it could not read and could not copy aside.
    Blocked,
};

struct SaveResult {
    SaveOutcome Outcome = SaveOutcome::Saved;
    // The backup made by this save; empty when none was made.
    std::filesystem::path Backup{};
    // Set when the save succeeded but deleting old backups did not; the new data is safe either way.
    std::string Warning{};
    // The Backups folder could not be created: the file was saved (atomically) without keeping the version it
    // replaced.
    bool BackupFolderUnavailable = false;
};

// Saves `bytes` as `target`. When the target's folder does not exist and cannot be created, nothing is written and
// the outcome is FolderUnavailable. When the target already holds exactly these bytes, nothing is written and no
// backup is made. Any other failure throws (FileStoreError from the store) after removing the
// temporary file; the previous target is then untouched.
SaveResult SaveFileSafely(FileStore& store,
                          const std::filesystem::path& target,
                          std::span<const std::uint8_t> bytes,
                          const SaveOptions& options = {});

// The folder that holds the backups of `target`.
std::filesystem::path BackupFolderFor(const std::filesystem::path& target);

// The backups of `target`, full paths, oldest first. Only names of the exact backup form count; anything else in
// the folder is not a backup. A missing folder has none.
std::vector<std::filesystem::path> ListBackups(FileStore& store, const std::filesystem::path& target);

// Deletes each backup of `target` whose first `headBytes` bytes `keep` rejects (after a password change: the
// backups still sealed with the old password). Every backup is tried; when some could not be read or deleted,
// FileStoreError names them at the end. Returns how many were deleted.
std::size_t DeleteBackupsNotMatching(FileStore& store,
                                     const std::filesystem::path& target,
                                     const std::function<bool(std::span<const std::uint8_t> head)>& keep,
                                     std::size_t headBytes);

// Removes the temporary files that saves of `target` interrupted by a crash or power loss left beside it
// ("<file name>.tmp-" and 16 hexadecimal digits). Best effort; returns how many were removed.
std::size_t RemoveInterruptedSaves(FileStore& store, const std::filesystem::path& target);

// Copies `file` to "<file name>.unreadable-YYYYMMDD-HHMMSS" beside it, with "-1", "-2"... on a name clash, and
// returns the copy's path. Such copies are never pruned: they keep data the program could not open safe from the
// next save. Throws FileStoreError when the copy cannot be made.
std::filesystem::path PreserveUnreadableFile(FileStore& store, const std::filesystem::path& file, const LocalTime& now);

}  // namespace norvane
