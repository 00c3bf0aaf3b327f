// The checks of a password change and the save that carries it out.
#include "core/PasswordChange.h"

#include <string>

#include "core/DataStore.h"

namespace norvane {

// Decides which check of the change dialog stops a password change, and carries out a change that
// passes. CheckPasswordChange tests the typed current password before the new pair, so a wrong
// current password is reported even when the two new ones also differ. ApplyPasswordChange saves
// the tree first and deletes backups only after that save succeeds.
PasswordChangeCheck CheckPasswordChange(std::u16string_view passwordInForce,
                                        std::u16string_view typedCurrent,
                                        std::u16string_view newPassword,
                                        std::u16string_view confirmNewPassword) {
    if (typedCurrent != passwordInForce) {
        return PasswordChangeCheck::CurrentPasswordIncorrect;
    }
    if (newPassword != confirmNewPassword) {
        return PasswordChangeCheck::NewPasswordsDiffer;
    }
    return PasswordChangeCheck::ReadyToConfirm;
}

SaveResult ApplyPasswordChange(FileStore& store,
                               const DataItem& root,
                               const std::filesystem::path& file,
                               std::u16string_view newPassword) {
    SaveResult result = SaveDataToFile(store, root, file, newPassword);
    if (result.Outcome != SaveOutcome::Saved) {
        return result;
    }
    // A failed delete is added to the save's own Warning, on a new line, instead of being thrown,
    // because the file on disk already needs the new password.
    try {
        DeleteBackupsOfOtherPasswords(store, file, newPassword);
    } catch (const FileStoreError& error) {
        if (!result.Warning.empty()) {
            result.Warning += "\n";
        }
        result.Warning += error.what();
    }
    return result;
}

}  // namespace norvane
