// Caption comparison as the library's merge and clash rules use it: A-Z and a-z are the same letter, every other
// unit, accented and non-Latin letters included, must match exactly.
#pragma once

#include <string>
#include <string_view>

namespace norvane {

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// The text with A-Z turned into a-z: equal folds mean EqualsIgnoringAsciiCase, so folds can key a look-up.
std::u16string FoldAsciiCase(std::u16string_view text);

}  // namespace norvane
