// Changing the library's password: which check of the change dialog stops it, and the save that seals the
// library with the new password and forgets the backups other passwords still open.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/DataTree.h"
#include "core/FileStore.h"
#include "core/SafeSave.h"

namespace norvane {

constexpr int kMaxPasswordLength = 20;

enum class PasswordChangeCheck {
    // The typed current password is not the password in force.
    CurrentPasswordIncorrect,
    // The new password and its confirmation differ.
    NewPasswordsDiffer,
    // Both checks pass: ask the user before changing.
    ReadyToConfirm,
};

// The checks of the change dialog's Ok, in order; comparisons are exact, unit for unit. A disabled, empty current
// password box matches an empty password in force.
PasswordChangeCheck CheckPasswordChange(std::u16string_view passwordInForce,
                                        std::u16string_view typedCurrent,
                                        std::u16string_view newPassword,
                                        std::u16string_view confirmNewPassword);

// Saves the whole tree below `root` sealed with `newPassword`, then deletes the backups that another password
// opens, so the old password opens no copy of the library. A failing save throws and deletes nothing; when the
// folder is unavailable nothing is written or deleted (Outcome says so). Once the new file is in place, a
// failure to delete backups does not throw: the file already needs the new password, so the caller must adopt it;
// the failure is reported in Warning.
SaveResult ApplyPasswordChange(FileStore& store,
                               const DataItem& root,
                               const std::filesystem::path& file,
                               std::u16string_view newPassword);

}  // namespace norvane
