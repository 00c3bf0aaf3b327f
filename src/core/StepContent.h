// The one-line Content text of a step, as the editor's step list and the preview show it.
#pragma once

#include <array>
#include <string>

#include "core/KeyInfo.h"

namespace norvane {

// Display names of the mouse kinds 1 to 5 ("Left Click" ... "Mouse Move"), from the current string table.
using MouseKindNames = std::array<std::u16string, 5>;

// Text steps read as their text, keystrokes as "<Ctrl+Alt+Shift+Name>", mouse steps as "<Name(X=1; Y=2)>";
// steps of any other category read as nothing.
std::u16string StepContentText(const TKeyInfo& step, const MouseKindNames& mouseKindNames);

}  // namespace norvane
