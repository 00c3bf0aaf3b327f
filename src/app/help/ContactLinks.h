// The Help menu's ways to reach Norvane's makers: the web site, a mail, and contact numbers put on the clipboard.
#pragma once

#include <windows.h>

#include <string_view>

namespace norvane {

// Asks the shell to open an address in the browser, maximized. The shell reports failures to the user itself.
void OpenWebAddress(std::wstring_view address);
// Opens a new mail to the address in the user's mail program, maximized.
void OpenMailTo(std::wstring_view address);
// Replaces the clipboard's content with the text; false when the clipboard could not be taken.
bool CopyTextToClipboard(HWND owner, std::wstring_view text);

}  // namespace norvane
