// Opens Help.chm from the program folder through the shell.
#include "app/help/HelpFile.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/Win32LocationServices.h"

namespace norvane {

void OpenHelpFile(HelpLanguage /*language*/) {
    const std::filesystem::path file = ExecutablePath().parent_path() / L"Help.chm";
    ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace norvane
