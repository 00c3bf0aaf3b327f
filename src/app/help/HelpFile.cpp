// Opens Help.chm from the program folder through the shell: the file itself for the Chinese pages, the system's help
// viewer on the English start page otherwise.
#include "app/help/HelpFile.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <system_error>

#include "platform/win32/Win32LocationServices.h"

namespace norvane {
namespace {

// The help viewer reads its command line in the system's ANSI code page, so a path with other characters reaches it
// in its short form, which is ASCII; the long form stays when the volume keeps no short names.
std::wstring PathForHelpViewer(const std::filesystem::path& file) {
    const std::wstring& longForm = file.native();
    if (std::all_of(longForm.begin(), longForm.end(), [](wchar_t c) { return c < 0x80; })) {
        return longForm;
    }
    std::wstring shortForm(MAX_PATH, L'\0');
    DWORD length = GetShortPathNameW(longForm.c_str(), shortForm.data(), static_cast<DWORD>(shortForm.size()));
    if (length >= shortForm.size()) {
        shortForm.resize(length);
        length = GetShortPathNameW(longForm.c_str(), shortForm.data(), static_cast<DWORD>(shortForm.size()));
    }
    if (length == 0 || length >= shortForm.size()) {
        return longForm;
    }
    shortForm.resize(length);
    return shortForm;
}

std::filesystem::path HelpViewerProgram() {
    std::wstring windows(MAX_PATH, L'\0');
    const UINT length = GetWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
    windows.resize(length < windows.size() ? length : 0);
    return std::filesystem::path(windows) / L"hh.exe";
}

}  // namespace

std::optional<HelpFileRequest> HelpRequestFor(const std::filesystem::path& folder, HelpLanguage language) {
    const std::filesystem::path file = folder / kHelpFileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    if (language == HelpLanguage::Chinese) {
        return HelpFileRequest{.File = file, .Parameters = {}};
    }
    // The topic travels inside one quoted argument; a quotation mark in the path would end it early.
    const std::wstring path = PathForHelpViewer(file);
    if (path.find(L'"') != std::wstring::npos) {
        return std::nullopt;
    }
    return HelpFileRequest{.File = HelpViewerProgram(),
                           .Parameters = L"\"" + path + L"::" + std::wstring(kEnglishHelpTopic) + L"\""};
}

void OpenHelpFileIn(const std::filesystem::path& folder, HelpLanguage language) {
    const std::optional<HelpFileRequest> request = HelpRequestFor(folder, language);
    if (!request) {
        return;
    }
    ShellExecuteW(nullptr, L"open", request->File.c_str(),
                  request->Parameters.empty() ? nullptr : request->Parameters.c_str(), nullptr, SW_SHOWNORMAL);
}

void OpenHelpFile(HelpLanguage language) {
    OpenHelpFileIn(ExecutablePath().parent_path(), language);
}

}  // namespace norvane
