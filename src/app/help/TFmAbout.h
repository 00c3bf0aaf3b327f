// The about window: the product's name and version.
#pragma once

#include <windows.h>

#include "core/LanguageStrings.h"

namespace norvane {

// Creates the about window, applies the strings, shows it modally and frees it.
void RunAbout(HWND owner, const LanguageStrings& strings);

}  // namespace norvane
