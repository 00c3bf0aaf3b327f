// The label menu's enabling table.
#include "core/LabelMenu.h"

namespace norvane {

LabelMenuStates DecideLabelMenu(LabelClick click,
                                bool folderSelected,
                                std::size_t selectedFolderTexts,
                                std::size_t folderCount) {
    // A click on either kind of label counts as on a label. A click on an empty part of the folder
    // column can enable only New Text and List Width, and only while a folder is selected.
    const bool onLabel = click == LabelClick::FolderLabel || click == LabelClick::TextLabel;
    const bool onText = click == LabelClick::TextLabel;
    // A text label enables Delete All whatever selectedFolderTexts holds. The empty text area
    // needs a selected folder with at least one text.
    return LabelMenuStates{
        .NewText = onLabel || folderSelected,
        .ListWidth = onLabel || folderSelected,
        .Rename = onLabel,
        .Edit = onText,
        // The library always keeps a folder.
        .Delete = onText || (click == LabelClick::FolderLabel && folderCount > 1),
        .DeleteAll = onText || (click == LabelClick::EmptyTextArea && folderSelected && selectedFolderTexts > 0),
    };
}

}  // namespace norvane
