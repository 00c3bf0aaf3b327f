// Saving a whole file so that its previous version survives any failure: a flushed temporary file in the same
// folder, an atomic swap, and dated backups of the versions replaced.
#include "core/SafeSave.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <random>
#include <string_view>
#include <tuple>
#include <utility>

namespace norvane {
namespace {

namespace fs = std::filesystem;
using NativeString = fs::path::string_type;
using NativeChar = NativeString::value_type;

// A name whose slot is taken is retried with the next suffix; past this many the folder is treated as unusable
// rather than searched forever.
constexpr int kMaxNameAttempts = 1000;
constexpr std::string_view kBackupFolderName = "Backups";
constexpr std::string_view kTempMarker = ".tmp-";

NativeString Native(std::string_view ascii) {
    return NativeString(ascii.begin(), ascii.end());
}

bool IsDigit(NativeChar c) {
    return c >= NativeChar('0') && c <= NativeChar('9');
}

// The moment of a backup and its collision suffix; names sort by this, oldest first.
struct BackupKey {
    NativeString Stamp;  // YYYYMMDD-HHMMSS-mmm
    unsigned long Suffix = 0;

    friend bool operator<(const BackupKey& a, const BackupKey& b) {
        return std::tie(a.Stamp, a.Suffix) < std::tie(b.Stamp, b.Suffix);
    }
};

// "<stem>-YYYYMMDD-HHMMSS-mmm<ext>" or "<stem>-YYYYMMDD-HHMMSS-mmm-<n><ext>" with n >= 1 written without leading
// zeros; nothing else is one of our backups.
std::optional<BackupKey> ParseBackupName(const NativeString& name, const NativeString& stem, const NativeString& ext) {
    constexpr std::string_view kStampShape = "dddddddd-dddddd-ddd";
    const NativeString prefix = stem + NativeChar('-');
    if (name.size() < prefix.size() + kStampShape.size() + ext.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - ext.size(), ext.size(), ext) != 0) {
        return std::nullopt;
    }
    const NativeString middle = name.substr(prefix.size(), name.size() - prefix.size() - ext.size());
    for (std::size_t i = 0; i < kStampShape.size(); ++i) {
        const bool ok = kStampShape[i] == 'd' ? IsDigit(middle[i]) : middle[i] == NativeChar('-');
        if (!ok) {
            return std::nullopt;
        }
    }
    BackupKey key{middle.substr(0, kStampShape.size()), 0};
    const NativeString rest = middle.substr(kStampShape.size());
    if (rest.empty()) {
        return key;
    }
    constexpr std::size_t kMaxSuffixDigits = 6;
    if (rest.size() < 2 || rest.size() > 1 + kMaxSuffixDigits || rest[0] != NativeChar('-') ||
        rest[1] == NativeChar('0') || !std::all_of(rest.begin() + 1, rest.end(), IsDigit)) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < rest.size(); ++i) {
        key.Suffix = key.Suffix * 10 + static_cast<unsigned long>(rest[i] - NativeChar('0'));
    }
    return key;
}

std::string FormatStamp(const LocalTime& time) {
    // Clamped so that an odd clock still yields a name of the backup shape.
    const auto clamp = [](int value, int low, int high) { return std::clamp(value, low, high); };
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", clamp(time.Year, 0, 9999),
                  clamp(time.Month, 1, 12), clamp(time.Day, 1, 31), clamp(time.Hour, 0, 23), clamp(time.Minute, 0, 59),
                  clamp(time.Second, 0, 60), clamp(time.Millisecond, 0, 999));
    return text;
}

fs::path FreeBackupName(FileStore& store, const fs::path& target, const LocalTime& time) {
    const fs::path folder = BackupFolderFor(target);
    const NativeString base = target.stem().native() + NativeChar('-') + Native(FormatStamp(time));
    const NativeString ext = target.extension().native();
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const NativeString suffix = attempt == 0 ? NativeString() : NativeChar('-') + Native(std::to_string(attempt));
        fs::path candidate = folder / (base + suffix + ext);
        if (!store.Exists(candidate)) {
            return candidate;
        }
    }
    throw FileStoreError("No free backup name in \"" + PathToUtf8(folder) + "\"");
}

fs::path FreeTempName(FileStore& store, const fs::path& target) {
    // Random rather than counted, so that two processes saving the same file do not pick the same name.
    thread_local std::mt19937_64 random{
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random()));
        fs::path candidate = target;
        candidate.replace_filename(target.filename().native() + Native(kTempMarker) + Native(hex));
        if (!store.Exists(candidate)) {
            return candidate;
        }
    }
    throw FileStoreError("No free temporary name beside \"" + PathToUtf8(target) + "\"");
}

// Days since 1970-01-01 of a proleptic Gregorian date; any month and day numbers give some day, so an odd stamp
// never fails the arithmetic.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The day of a backup's stamp "YYYYMMDD-...".
std::int64_t StampDay(const NativeString& stamp) {
    const auto number = [&stamp](std::size_t from, std::size_t count) {
        std::int64_t value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            value = value * 10 + (stamp[i] - NativeChar('0'));
        }
        return value;
    };
    return DaysFromCivil(number(0, 4), number(4, 2), number(6, 2));
}

std::vector<std::pair<BackupKey, fs::path>> ListBackupEntries(FileStore& store, const fs::path& target) {
    const fs::path folder = BackupFolderFor(target);
    const NativeString stem = target.stem().native();
    const NativeString ext = target.extension().native();
    std::vector<std::pair<BackupKey, fs::path>> found;
    for (const fs::path& name : store.ListFiles(folder)) {
        if (std::optional<BackupKey> key = ParseBackupName(name.filename().native(), stem, ext)) {
            found.emplace_back(std::move(*key), folder / name.filename());
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return found;
}

// Keeps the `maxBackups` newest backups and, besides them, the newest backup of each of the last `dailyDays` days
// up to `today`; deletes the rest. The one just made is never deleted (a clock set back can make it sort oldest).
// Returns a warning instead of throwing: the save itself has already succeeded.
std::string PruneBackups(FileStore& store,
                         const fs::path& target,
                         const fs::path& justMade,
                         const SaveOptions& options,
                         const LocalTime& today) {
    std::string failed;
    try {
        std::vector<std::pair<BackupKey, fs::path>> backups = ListBackupEntries(store, target);
        std::erase_if(backups, [&justMade](const auto& entry) { return entry.second == justMade; });
        const std::size_t keepNewest = std::max<std::size_t>(options.MaxBackups, 1) - 1;
        std::vector<bool> keep(backups.size(), false);
        for (std::size_t i = backups.size() > keepNewest ? backups.size() - keepNewest : 0; i < backups.size(); ++i) {
            keep[i] = true;
        }
        const std::int64_t todayNumber = DaysFromCivil(today.Year, today.Month, today.Day);
        std::optional<std::int64_t> newerDay;
        for (std::size_t i = backups.size(); i-- > 0;) {
            const std::int64_t day = StampDay(backups[i].first.Stamp);
            const bool recent = todayNumber - day >= 0 && todayNumber - day < options.KeepDailyDays;
            if (recent && day != newerDay) {
                keep[i] = true;  // the newest of its day: entries are sorted oldest first
            }
            newerDay = day;
        }
        for (std::size_t i = 0; i < backups.size(); ++i) {
            if (keep[i]) {
                continue;
            }
            const fs::path& old = backups[i].second;
            store.RemoveFile(old);
            if (store.Exists(old)) {
                failed += failed.empty() ? "\"" : ", \"";
                failed += PathToUtf8(old);
                failed += '"';
            }
        }
    } catch (const std::exception& error) {
        return std::string("Old backups were not deleted: ") + error.what();
    }
    return failed.empty() ? std::string() : "Old backups could not be deleted: " + failed;
}

// Whether `target` holds exactly `bytes`. A file that cannot be read counts as different: the save then goes on
// as it would without the comparison, and any real trouble with the file shows there.
bool HoldsSameBytes(FileStore& store, const fs::path& target, std::span<const std::uint8_t> bytes) {
    try {
        const std::vector<std::uint8_t> present = store.ReadFile(target);
        return std::equal(present.begin(), present.end(), bytes.begin(), bytes.end());
    } catch (const FileStoreError&) {
        return false;
    }
}

}  // namespace

LocalTime LocalTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::tm parts{};
#ifdef _WIN32
    const bool converted = localtime_s(&parts, &seconds) == 0;
#else
    const bool converted = localtime_r(&seconds, &parts) != nullptr;
#endif
    if (!converted) {
        return {};
    }
    return {parts.tm_year + 1900,
            parts.tm_mon + 1,
            parts.tm_mday,
            parts.tm_hour,
            parts.tm_min,
            parts.tm_sec,
            static_cast<int>(((sinceEpoch % 1000) + 1000) % 1000)};
}

fs::path BackupFolderFor(const fs::path& target) {
    return target.parent_path() / Native(kBackupFolderName);
}

std::vector<fs::path> ListBackups(FileStore& store, const fs::path& target) {
    std::vector<fs::path> paths;
    for (auto& entry : ListBackupEntries(store, target)) {
        paths.push_back(std::move(entry.second));
    }
    return paths;
}

SaveResult SaveFileSafely(FileStore& store,
                          const fs::path& target,
                          std::span<const std::uint8_t> bytes,
                          const SaveOptions& options) {
    if (!target.has_filename()) {
        throw FileStoreError("Cannot save to \"" + PathToUtf8(target) + "\": not a file name");
    }
    const fs::path folder = target.parent_path();
    if (!folder.empty() && !store.EnsureDirectory(folder)) {
        return {SaveOutcome::FolderUnavailable, {}, {}};
    }

    const bool replacing = store.Exists(target);
    if (replacing && HoldsSameBytes(store, target, bytes)) {
        // Nothing changed: no write, and no backup that would push an older, different version out.
        return {SaveOutcome::Saved, {}, {}, false};
    }
    const LocalTime now = options.Now ? options.Now() : LocalTimeNow();
    fs::path backup;
    bool backupFolderMissing = false;
    if (replacing && options.KeepBackups) {
        // Without a backup folder the library is still saved, atomically; the caller tells the user.
        backupFolderMissing = !store.EnsureDirectory(BackupFolderFor(target));
        if (!backupFolderMissing) {
            backup = FreeBackupName(store, target, now);
        }
    }

    const fs::path temp = FreeTempName(store, target);
    try {
        store.WriteNewFile(temp, bytes);
        if (replacing) {
            store.ReplaceWith(target, temp, backup);
        } else {
            store.MoveFileReplacing(temp, target);
        }
    } catch (...) {
        // The temporary file holds only the new bytes; the previous version is where the store left it.
        store.RemoveFile(temp);
        throw;
    }

    SaveResult result{SaveOutcome::Saved, backup, {}, backupFolderMissing};
    if (!backup.empty()) {
        result.Warning = PruneBackups(store, target, backup, options, now);
    }
    return result;
}

std::size_t RemoveInterruptedSaves(FileStore& store, const fs::path& target) {
    const NativeString prefix = target.filename().native() + Native(kTempMarker);
    constexpr std::size_t kHexDigits = 16;
    const auto isHex = [](NativeChar c) { return IsDigit(c) || (c >= NativeChar('a') && c <= NativeChar('f')); };
    std::size_t removed = 0;
    for (const fs::path& name : store.ListFiles(target.parent_path())) {
        const NativeString text = name.filename().native();
        if (text.size() != prefix.size() + kHexDigits || text.compare(0, prefix.size(), prefix) != 0 ||
            !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end(), isHex)) {
            continue;
        }
        const fs::path path = target.parent_path() / name.filename();
        store.RemoveFile(path);
        if (!store.Exists(path)) {
            ++removed;
        }
    }
    return removed;
}

std::size_t DeleteBackupsNotMatching(FileStore& store,
                                     const fs::path& target,
                                     const std::function<bool(std::span<const std::uint8_t> head)>& keep,
                                     std::size_t headBytes) {
    std::size_t deleted = 0;
    std::string failed;
    for (const fs::path& backup : ListBackups(store, target)) {
        try {
            if (keep(store.ReadFileHead(backup, headBytes))) {
                continue;
            }
            store.RemoveFile(backup);
            if (store.Exists(backup)) {
                failed += "\n\"" + PathToUtf8(backup) + "\" could not be deleted";
            } else {
                ++deleted;
            }
        } catch (const FileStoreError& error) {
            failed += std::string("\n") + error.what();
        }
    }
    if (!failed.empty()) {
        throw FileStoreError("Some backups were not checked or deleted:" + failed);
    }
    return deleted;
}

fs::path PreserveUnreadableFile(FileStore& store, const fs::path& file, const LocalTime& now) {
    const std::vector<std::uint8_t> bytes = store.ReadFile(file);
    // The stamp without its milliseconds: YYYYMMDD-HHMMSS.
    const NativeString base = file.filename().native() + Native(".unreadable-" + FormatStamp(now).substr(0, 15));
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const NativeString suffix = attempt == 0 ? NativeString() : NativeChar('-') + Native(std::to_string(attempt));
        const fs::path candidate = file.parent_path() / (base + suffix);
        if (!store.Exists(candidate)) {
            store.WriteNewFile(candidate, bytes);
            return candidate;
        }
    }
    throw FileStoreError("No free name for a copy of \"" + PathToUtf8(file) + "\"");
}

}  // namespace norvane
