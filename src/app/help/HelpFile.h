// The help file beside the program, opened in the system's help viewer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace norvane {

enum class HelpLanguage { Chinese, English };

inline constexpr wchar_t kHelpFileName[] = L"Help.chm";
// The English start page inside the help file; the Chinese one is the file's default topic.
inline constexpr wchar_t kEnglishHelpTopic[] = L"/en/index.html";

// What the shell is asked to open: a file with its default verb when Parameters is empty, otherwise a program with
// its parameters.
struct HelpFileRequest {
    std::filesystem::path File;
    std::wstring Parameters;
};

// The request that shows the help file of `folder` on the pages of the language; none when the folder holds no help
// file or its name cannot be passed to the help viewer safely.
std::optional<HelpFileRequest> HelpRequestFor(const std::filesystem::path& folder, HelpLanguage language);

// Asks the shell to open the help file of `folder` on the pages of the language; nothing is shown when it is missing.
void OpenHelpFileIn(const std::filesystem::path& folder, HelpLanguage language);

// Asks the shell to open Help.chm from the program folder on the pages of the language. Nothing is shown when the
// file is missing.
void OpenHelpFile(HelpLanguage language);

}  // namespace norvane
