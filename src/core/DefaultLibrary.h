// The library a new user starts with: nine empty numbered folders and one folder of examples about Norvane itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/DataTree.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"

namespace norvane {

inline constexpr std::size_t kDefaultFolderCount = 10;
inline constexpr std::int32_t kDefaultStepWaitingTime = 100;

struct DefaultLibrary {
    std::unique_ptr<DataItem> Root;
    // The folder shown first: the one holding the examples.
    std::size_t SelectedIndex;
};

// Folders "<MyTexts> 1" to "<MyTexts> 9", then the examples folder; every folder has the default list width as Tag
// and `rowHeight` as HelpContext.
DefaultLibrary BuildDefaultLibrary(const DefaultLibraryStrings& names, std::int32_t rowHeight);

// The library the program writes on its first run at `dpi`: named in the language the settings choose (the built-in
// table unless it is English), with the label height of that density.
DefaultLibrary BuildFirstRunLibrary(int dpi, std::u16string_view languageName = kDefaultLanguageName);

}  // namespace norvane
