// The demo window.
#include "app/help/TFmDemo.h"

namespace norvane {

void RunDemo(HWND /*owner*/, const LanguageStrings& /*strings*/, DemoCounters& /*counters*/) {}

}  // namespace norvane
