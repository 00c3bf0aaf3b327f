// The demo pictures' resource numbers; DemoPictures.rc embeds the files under the same numbers.
#pragma once

namespace norvane {

// Picture n (from 1) of the single-text slideshow is resource kSingleDemoResource + n, of the multiple-texts one
// kMultipleDemoResource + n.
inline constexpr int kSingleDemoResource = 2000;
inline constexpr int kMultipleDemoResource = 2100;

}  // namespace norvane
