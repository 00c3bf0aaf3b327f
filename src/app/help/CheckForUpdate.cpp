// The update check.
#include "app/help/CheckForUpdate.h"

namespace norvane {

void RunUpdateCheck(HWND /*owner*/, const LanguageStrings& /*strings*/) {}

}  // namespace norvane
