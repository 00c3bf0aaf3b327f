// The about window.
#include "app/help/TFmAbout.h"

namespace norvane {

void RunAbout(HWND /*owner*/, const LanguageStrings& /*strings*/) {}

}  // namespace norvane
