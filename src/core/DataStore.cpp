// The library file on disk: loading it, saving it so that no failure loses the previous version, and forgetting
// the backups that another password still opens.
#include "core/DataStore.h"

#include <algorithm>

#include "core/DataFile.h"
#include "core/Digest.h"
#include "core/Utf.h"

namespace norvane {

void LoadDataFromFile(FileStore& store,
                      const std::filesystem::path& file,
                      std::u16string_view password,
                      DataItem& root) {
    // The checks run from cheapest to costliest: the marker at the file's start, then the password
    // against the stored digest, and only then the full load through LoadDataFile.
    const std::vector<std::uint8_t> bytes = store.ReadFile(file);
    if (!StartsWithDigestText(bytes)) {
        throw DataStoreError(kNotADataFileError);
    }
    if (!IsPasswordCorrect(bytes, password)) {
        throw DataStoreError(kWrongPasswordError);
    }
    switch (LoadDataFile(bytes, password, root)) {
        case LoadResult::Loaded:
            return;
        // LoadDataFile can still report a password mismatch after IsPasswordCorrect passed, so
        // both checks lead to the same message.
        case LoadResult::PasswordMismatch:
            // The stored digest matched, yet the key opened other bytes: the password differs in characters the
            // digest folds together.
            throw DataStoreError(kWrongPasswordError);
        case LoadResult::ContentMismatch:
            throw DataStoreError(kContentDigestError);
    }
}

SaveResult SaveDataToFile(FileStore& store,
                          const DataItem& root,
                          const std::filesystem::path& file,
                          std::u16string_view password) {
    // The new file's bytes are built completely in memory before SaveFileSafely touches the disk.
    return SaveFileSafely(store, file, BuildDataFile(root, password));
}

std::size_t DeleteBackupsOfOtherPasswords(FileStore& store,
                                          const std::filesystem::path& file,
                                          std::u16string_view password) {
    // Computed once for every backup tested; DigestText reads every non-ASCII unit as "?", just as
    // the stored digests do.
    const std::u16string digest = DigestText(password);
    return DeleteBackupsNotMatching(
        store, file,
        [&digest](std::span<const std::uint8_t> head) {
            // A head shorter than a stored digest, such as a truncated backup, never counts as
            // sealed under this password.
            if (head.size() < kDigestTextBytes) {
                return false;
            }
            for (std::size_t i = 0; i < kDigestTextUnits; ++i) {
                // Each digest unit is an upper-case hexadecimal digit, so its UTF-16LE form is
                // that digit's byte followed by a zero byte; "A" must appear as 0x41, 0x00.
                if (head[2 * i] != static_cast<std::uint8_t>(digest[i]) || head[2 * i + 1] != 0) {
                    return false;
                }
            }
            return true;
        },
        kDigestTextBytes);
}

void WriteFileSafely(FileStore& store, const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    SaveOptions options;
    // An exchange file leaves no backup copies beside it.
    options.KeepBackups = false;
    // Only a missing folder becomes an exception; every other outcome of SaveFileSafely goes
    // unreported to the caller.
    if (SaveFileSafely(store, file, bytes, options).Outcome == SaveOutcome::FolderUnavailable) {
        throw DataStoreError("the folder of " + Utf16ToUtf8(file.filename().u16string()) + " does not exist");
    }
}

}  // namespace norvane
