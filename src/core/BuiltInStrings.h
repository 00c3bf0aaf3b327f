// The string table built into Norvane: every key the program looks up, its English default and its Chinese text.
#pragma once

#include <string_view>
#include <vector>

#include "core/StringTable.h"

namespace norvane {

struct BuiltInString {
    std::u16string_view Key;
    std::u16string_view EnglishDefault;
    std::u16string_view BuiltInText;
};

// In table order: shared words and messages, the text editor and step dialogs, login, then the menus and their
// dialogs.
const std::vector<BuiltInString>& BuiltInStrings();

// One Key=BuiltInText line per key: the table the interface is shown in.
StringTable BuiltInTable();

}  // namespace norvane
