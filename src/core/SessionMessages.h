// The texts the windows show for the session's outcomes, composed from the string table's texts (UTF-8, as the
// error box takes them).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/LanguageStrings.h"
#include "core/MainSession.h"
#include "core/SafeSave.h"

namespace norvane {

// The pattern with its first "%s" replaced by `value`.
std::string FillIn(std::u16string_view pattern, std::string_view value);

// What happened to the copy of the file, then the failure itself (after the first run's creation error): the
// table's text for a file too short or not a data file, the failure's own message otherwise.
std::string DataFileProblemText(const DataFileProblem& problem, const SharedStrings& strings);

// What a save reports, or nothing after a clean save: `folderUnavailable` when nothing could be written, the
// table's text when the session refused to save, else that no backup was kept and the store's warning about old
// backups as it is.
std::optional<std::string> SaveResultText(const SaveResult& result,
                                          std::u16string_view folderUnavailable,
                                          const SharedStrings& strings);

}  // namespace norvane
