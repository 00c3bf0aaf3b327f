// The texts of the session's outcomes.
#include "core/SessionMessages.h"

#include "core/FileStore.h"
#include "core/Utf.h"

namespace norvane {

// The pattern is converted to UTF-8 before the search, and only the first "%s" is replaced. A
// pattern without one comes back unchanged, and a "%s" inside `value` stays as it is. Example:
// "Kept at %s" with "D:\x" gives "Kept at D:\x".
std::string FillIn(std::u16string_view pattern, std::string_view value) {
    std::string text = Utf16ToUtf8(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

namespace {

// FolderUnavailable is checked before the shape, so it wins over any shape. A Plausible file has
// no table text and reports the problem's own Error.
std::string ProblemError(const DataFileProblem& problem, const SharedStrings& strings) {
    if (problem.FolderUnavailable) {
        return Utf16ToUtf8(strings.The_data_folder_is_not_available_Str);
    }
    switch (problem.Shape) {
        case DataFileShape::TooShort:
            return Utf16ToUtf8(strings.The_data_file_is_too_short_Str);
        case DataFileShape::NotADataFile:
            return Utf16ToUtf8(strings.The_data_file_is_not_a_Norvane_data_file_Str);
        case DataFileShape::Plausible:
            break;
    }
    return problem.Error;
}

}  // namespace

// The creation error, when there is one, goes on its own line above the failure. The copy state
// then puts a heading and a blank line in front of that, and NoFile leaves the failure alone.
std::string DataFileProblemText(const DataFileProblem& problem, const SharedStrings& strings) {
    std::string error = ProblemError(problem, strings);
    if (!problem.CreateError.empty()) {
        error = problem.CreateError + "\n" + error;
    }
    switch (problem.Copy) {
        case DataFileProblem::CopyState::Kept:
            return FillIn(strings.Could_not_open_the_data_file_a_copy_was_kept_at_Str, PathToUtf8(problem.CopyPath)) +
                   "\n\n" + error;
        case DataFileProblem::CopyState::Failed:
            return FillIn(strings.Could_not_open_the_data_file_nor_keep_a_copy_Str, problem.CopyError) + "\n\n" + error;
        case DataFileProblem::CopyState::NoFile:
            break;
    }
    return error;
}

std::optional<std::string> SaveResultText(const SaveResult& result,
                                          std::u16string_view folderUnavailable,
                                          const SharedStrings& strings) {
    switch (result.Outcome) {
        case SaveOutcome::FolderUnavailable:
            return Utf16ToUtf8(folderUnavailable);
        case SaveOutcome::Blocked:
            return Utf16ToUtf8(strings.The_library_was_not_saved_the_data_file_has_no_copy_Str);
        case SaveOutcome::Saved:
            break;
    }
    // A Saved result with no missing backup folder and no warning ends as an empty text, and so as
    // no value. With both, the two are joined by one newline.
    std::string text = result.BackupFolderUnavailable ? Utf16ToUtf8(strings.No_backup_was_kept_Str) : std::string();
    if (!result.Warning.empty()) {
        text += (text.empty() ? "" : "\n") + result.Warning;
    }
    return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
}

}  // namespace norvane
