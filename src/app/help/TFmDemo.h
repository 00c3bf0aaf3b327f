// The demo window: two slideshows of Norvane at work, one per tab.
#pragma once

#include <windows.h>

#include "core/LanguageStrings.h"

namespace norvane {

// The slides shown last, one per slideshow; they outlive the window.
struct DemoCounters {
    int Single = 1;
    int Multiple = 1;
};

// Creates the demo window, applies the strings, shows it modally and frees it.
void RunDemo(HWND owner, const LanguageStrings& strings, DemoCounters& counters);

}  // namespace norvane
