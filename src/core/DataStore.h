// The library file on disk: loading it, saving it so that no failure loses the previous version, and forgetting
// the backups that another password still opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>

#include "core/DataTree.h"
#include "core/FileStore.h"
#include "core/SafeSave.h"

namespace norvane {

class DataStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr char kWrongPasswordError[] = "wrong password";
inline constexpr char kNotADataFileError[] = "not a Norvane data file";
inline constexpr char kContentDigestError[] = "the data file is damaged: its content digest does not match";

// Appends the file's folders and texts to `root`. Throws DataStoreError when the password is wrong, the file is
// not a data file or its digests do not match, and the layers' own errors when a layer cannot be opened; nothing
// is appended then.
void LoadDataFromFile(FileStore& store,
                      const std::filesystem::path& file,
                      std::u16string_view password,
                      DataItem& root);

// Writes the whole tree below `root` with the password, keeping the replaced version as a backup.
SaveResult SaveDataToFile(FileStore& store,
                          const DataItem& root,
                          const std::filesystem::path& file,
                          std::u16string_view password);

// After a password change: deletes the backups of `file` that were sealed under another password.
std::size_t DeleteBackupsOfOtherPasswords(FileStore& store,
                                          const std::filesystem::path& file,
                                          std::u16string_view password);

// Writes a file other than the library (an exchange file) atomically, without backups.
void WriteFileSafely(FileStore& store, const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace norvane
