// The library a new user starts with: nine empty numbered folders and one folder of examples about Norvane itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/DataTree.h"

namespace norvane {

inline constexpr std::size_t kDefaultFolderCount = 10;
inline constexpr std::int32_t kDefaultStepWaitingTime = 100;

struct DefaultLibrary {
    std::unique_ptr<DataItem> Root;
    // The folder shown first: the one holding the examples.
    std::size_t SelectedIndex;
};

// Folders "<myTextsName> 1" to "<myTextsName> 9", then the examples folder; every folder has the default list width
// as Tag and `rowHeight` as HelpContext.
DefaultLibrary BuildDefaultLibrary(std::u16string_view myTextsName, std::int32_t rowHeight);

// The library the program writes on its first run at `dpi`: the folder name from the built-in string table, which
// the program always applies, and the label height of that density.
DefaultLibrary BuildFirstRunLibrary(int dpi);

}  // namespace norvane
