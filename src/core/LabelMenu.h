// Which entries of the label menu a right click enables, from where it was and what the library holds.
#pragma once

#include <cstddef>

namespace norvane {

enum class LabelClick { EmptyTextArea, EmptyFolderColumn, FolderLabel, TextLabel };

// The entries whose state depends on the click; New Folder..., Show Folder, Enable Shortcut Keys and Select
// Shortcut Keys... are always enabled.
struct LabelMenuStates {
    bool NewText = false;
    bool ListWidth = false;
    bool Rename = false;
    bool Edit = false;
    bool Delete = false;
    bool DeleteAll = false;

    friend bool operator==(const LabelMenuStates&, const LabelMenuStates&) = default;
};

// selectedFolderTexts: the number of texts of the selected folder (ignored without one).
LabelMenuStates DecideLabelMenu(LabelClick click,
                                bool folderSelected,
                                std::size_t selectedFolderTexts,
                                std::size_t folderCount);

}  // namespace norvane
