// The update check of the Help menu: asks the update server for the newest version and tells the user.
#pragma once

#include <windows.h>

#include "core/LanguageStrings.h"

namespace norvane {

// Waits for the server's answer; a newer version is offered for download, the same one reported, and a failed
// request opens the web site instead of a message. Message boxes are modal to the program and owned by owner.
void RunUpdateCheck(HWND owner, const LanguageStrings& strings);

}  // namespace norvane
