// The label menu's enabling table for the four places of a right click.
#include "core/LabelMenu.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

// Each row fixes where the right click landed, whether a folder is selected, and how many texts
// and folders the library holds, then compares the six enabled flags DecideLabelMenu returns.
TEST(LabelMenuTest, EntriesAreEnabledAsTheClickAndTheLibraryAllow) {
    struct Case {
        const char* Name;
        LabelClick Click;
        bool FolderSelected;
        std::size_t Texts;
        std::size_t Folders;
        LabelMenuStates Expected;  // NewText, ListWidth, Rename, Edit, Delete, DeleteAll
    };
    // The rows show the counts at work: on the empty text area DeleteAll follows the text count (3
    // gives true, 0 false), and on a folder label Delete follows the folder count (2 gives true, 1
    // false); with no folder selected every entry is off.
    const Case cases[] = {
        {"empty text area, folder with texts",
         LabelClick::EmptyTextArea,
         true,
         3,
         2,
         {true, true, false, false, false, true}},
        {"empty text area, empty folder",
         LabelClick::EmptyTextArea,
         true,
         0,
         2,
         {true, true, false, false, false, false}},
        {"empty text area, no folder",
         LabelClick::EmptyTextArea,
         false,
         0,
         0,
         {false, false, false, false, false, false}},
        {"empty folder column", LabelClick::EmptyFolderColumn, true, 3, 2, {true, true, false, false, false, false}},
        {"empty folder column, no folder",
         LabelClick::EmptyFolderColumn,
         false,
         0,
         0,
         {false, false, false, false, false, false}},
        {"folder label, several folders", LabelClick::FolderLabel, true, 0, 2, {true, true, true, false, true, false}},
        {"folder label, the last folder", LabelClick::FolderLabel, true, 5, 1, {true, true, true, false, false, false}},
        {"text label", LabelClick::TextLabel, true, 1, 1, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure message, so a failing row can be found in the table.
        SCOPED_TRACE(c.Name);
        // The whole struct is compared at once, so a row fails when any one of its six flags
        // differs.
        EXPECT_EQ(DecideLabelMenu(c.Click, c.FolderSelected, c.Texts, c.Folders), c.Expected);
    }
}

}  // namespace
}  // namespace norvane
