// The texts of the session's outcomes.
#include "core/SessionMessages.h"

#include "core/FileStore.h"
#include "core/Utf.h"

namespace norvane {

std::string FillIn(std::u16string_view pattern, std::string_view value) {
    std::string text = Utf16ToUtf8(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

std::string DataFileProblemText(const DataFileProblem& problem, const SharedStrings& strings) {
    std::string error =
        problem.FolderUnavailable ? Utf16ToUtf8(strings.The_data_folder_is_not_available_Str) : problem.Error;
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

std::optional<std::string> SaveResultText(const SaveResult& result, std::u16string_view folderUnavailable) {
    if (result.Outcome == SaveOutcome::FolderUnavailable) {
        return Utf16ToUtf8(folderUnavailable);
    }
    if (!result.Warning.empty()) {
        return result.Warning;
    }
    return std::nullopt;
}

}  // namespace norvane
