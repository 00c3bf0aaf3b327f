// Tests for the built-in table: every key the interface looks up is there, once, with an English default and a
// built-in text, and the table answers each key with its built-in text.
#include "core/BuiltInStrings.h"

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TextCompare.h"
#include "core/Utf.h"

namespace norvane {
namespace {

// Kept apart from the program's data on purpose, so a key lost or misspelt there shows up here.
// Shared words and messages (43 keys).
constexpr std::u16string_view kSharedKeys[] = {
    u"Public\\My_Texts",
    u"Public\\Information",
    u"Public\\Ok",
    u"Public\\Cancel",
    u"Public\\Default",
    u"Public\\Close",
    u"Public\\Help",
    u"Public\\Edit",
    u"Public\\Move_Up",
    u"Public\\Move_Down",
    u"Public\\Delete",
    u"Public\\Delete_All",
    u"Public\\Name",
    u"Public\\None",
    u"Public\\HomePage",
    u"Public\\Email",
    u"Public\\Confirm",
    u"Public\\Show_Password",
    u"Public\\Exit",
    u"Public\\Menu",
    u"Public\\Minimize",
    u"Public\\Maximize",
    u"Public\\Restore",
    u"Public\\Public\\Minimize_to_Tray",
    u"Public\\Show_Folder",
    u"Public\\Show_Hide",
    u"Public\\Enable_Shortcut_Keys",
    u"Public\\Select_Shortcut_Keys",
    u"Public\\Incorrect_file_format",
    u"Public\\Waiting_Time",
    u"Public\\The_text_cannot_be_empty",
    u"Public\\The_name_cannot_be_empty",
    u"Public\\The_name_already_exists",
    u"Public\\The_data_folder_is_not_available",
    u"Public\\The_data_folder_is_not_available_the_library_was_not_saved",
    u"Public\\Could_not_open_the_data_file_a_copy_was_kept_at",
    u"Public\\Could_not_open_the_data_file_nor_keep_a_copy",
    u"Public\\The_data_file_is_too_short",
    u"Public\\The_data_file_is_not_a_Norvane_data_file",
    u"Public\\The_library_was_not_saved_the_data_file_has_no_copy",
    u"Public\\No_backup_was_kept",
    u"Public\\The_export_file_holds_the_texts_without_the_password",
    u"Public\\The_export_cannot_replace_the_library_or_the_settings",
};

// Text editor and step dialogs (19 keys).
constexpr std::u16string_view kEditorKeys[] = {
    u"Menu\\New_Text\\Text",
    u"Menu\\New_Text\\Keystroke",
    u"Menu\\New_Text\\Mouse",
    u"Menu\\New_Text\\Index",
    u"Menu\\New_Text\\Category",
    u"Menu\\New_Text\\Content",
    u"Menu\\New_Text\\Add_Text",
    u"Menu\\New_Text\\Word_Wrap",
    u"Menu\\New_Text\\Add_Tab_Key",
    u"Menu\\New_Text\\Add_Enter_Key",
    u"Menu\\New_Text\\Other_Key",
    u"Menu\\New_Text\\Position",
    u"Menu\\New_Text\\Add_Mouse",
    u"Menu\\New_Text\\Discard_the_changes",
    u"Menu\\New_Text\\Move_mouse_to_the_specified_position",
    u"Menu\\New_Text\\Press_Enter_key_to_get_mouse_postion",
    u"Menu\\New_Text\\The_Enter_key_cannot_be_watched",
    u"Public\\Left_Click",
    u"Public\\Right_Click",
    u"Public\\Left_Double_Click",
    u"Public\\Right_Double_Click",
    u"Public\\Mouse_Move",
};

// Login (3 keys).
constexpr std::u16string_view kLoginKeys[] = {
    u"Public\\Login",
    u"Public\\Password",
    u"Public\\The_password_is_incorrect",
};

// Menus and the dialogs they open (39 keys).
constexpr std::u16string_view kMenuKeys[] = {
    u"Menu\\New_Folder",
    u"Menu\\New_Text",
    u"Menu\\Export",
    u"Menu\\Export\\Export_All",
    u"Menu\\Export\\Export_the_Current_Folder",
    u"Menu\\Import",
    u"Menu\\Settings",
    u"Menu\\Settings\\Select_Shortcut_Keys\\Select_All",
    u"Menu\\Settings\\Select_Shortcut_Keys\\Unselect_All",
    u"Menu\\Settings\\Auto_Hide_to_Top",
    u"Menu\\Settings\\Show_Hide_Hotkey",
    u"Menu\\Settings\\Start_with_Windows",
    u"Menu\\Settings\\Open_the_Data_File_Location",
    u"Menu\\Settings\\Change_Password",
    u"Menu\\Settings\\Change_Password\\Current_Password",
    u"Menu\\Settings\\Change_Password\\New_Password",
    u"Menu\\Settings\\Change_Password\\Confirm_New_Password",
    u"Menu\\Settings\\Change_Password\\The_current_password_is_incorrect",
    u"Menu\\Settings\\Change_Password\\The_new_password_and_confirm_new_password_do_not_match",
    u"Menu\\Settings\\Change_Password\\Are_you_sure_you_want_to_change_your_password",
    u"Menu\\Settings\\Change_Password\\The_data_folder_is_not_available_the_password_was_not_changed",
    u"Menu\\Settings\\Skin_Color",
    u"Menu\\Help\\Demo",
    u"Menu\\Help\\Demo\\Paste_multiple_texts_demo",
    u"Menu\\Help\\Demo\\Paste_Single_text_demo",
    u"Menu\\Help\\Demo\\Time",
    u"Menu\\Help\\About",
    u"Menu\\Help\\About\\Version",
    u"Menu\\Help\\Check_for_Update",
    u"Menu\\Help\\Check_for_Update\\A_new_version_is_available",
    u"Menu\\Help\\Check_for_Update\\No_new_version_is_available",
    u"Menu\\Help\\The_number_has_been_copied_to_the_clipboard",
    u"PopupMenu\\List_Width",
    u"PopupMenu\\List_Width\\Pixels",
    u"PopupMenu\\Rename",
    u"PopupMenu\\Delete\\Confirm_Delete",
    u"PopupMenu\\Delete\\Are_you_sure_you_want_to_delete_this_folder",
    u"PopupMenu\\Delete\\Are_you_sure_you_want_to_delete_this_text",
    u"PopupMenu\\Delete\\Are_you_sure_you_want_to_delete_all_texts_in_current_folder",
};
// The names of the default library (5 keys).
constexpr std::u16string_view kDefaultLibraryKeys[] = {
    u"DefaultLibrary\\My_Program",   u"DefaultLibrary\\Website",        u"DefaultLibrary\\Email",
    u"DefaultLibrary\\Introduction", u"DefaultLibrary\\Multiple_Texts",
};
// Pairs a hand-kept key list with the count it must hold, so a key added to or dropped from a list
// fails GroupsHoldTheirNumberOfKeys unless the count changes too; Name only labels failures.
struct KeyGroup {
    const char* Name;
    // A view over one of the constexpr arrays above, which live for the whole program.
    std::span<const std::u16string_view> Keys;
    std::size_t ExpectedCount;
};

// The counts add up to 43 + 22 + 3 + 39 + 5 = 112, the total the union of all groups must reach.
const KeyGroup kGroups[] = {
    {"shared words and messages", kSharedKeys, 43},
    {"text editor and step dialogs", kEditorKeys, 22},
    {"login", kLoginKeys, 3},
    {"menus and their dialogs", kMenuKeys, 39},
    {"default library", kDefaultLibraryKeys, 5},
};

// Merges every group into one ordered set of owned strings; a key repeated within or across groups
// collapses to one element, which is how the 112 check catches duplicates.
std::set<std::u16string> ExpectedKeys() {
    std::set<std::u16string> keys;
    for (const KeyGroup& group : kGroups) {
        keys.insert(group.Keys.begin(), group.Keys.end());
    }
    return keys;
}

TEST(BuiltInStringsTest, GroupsHoldTheirNumberOfKeys) {
    for (const KeyGroup& group : kGroups) {
        EXPECT_EQ(group.Keys.size(), group.ExpectedCount) << group.Name;
    }
    // Each group's own size is checked first, so a union smaller than 112 can only come from a
    // repeated key, hence the message.
    EXPECT_EQ(ExpectedKeys().size(), 112u) << "a key is listed twice";
}

// Compares the program's table with the lists both ways: each entry must be new and expected, and
// each expected key must then have been seen, so the two sets are equal with no entry repeated.
TEST(BuiltInStringsTest, HoldsExactlyTheExpectedKeys) {
    const std::set<std::u16string> expected = ExpectedKeys();
    std::set<std::u16string> actual;
    for (const BuiltInString& entry : BuiltInStrings()) {
        // insert(...).second is false on a repeat, flagging the second occurrence of a key; keys
        // go through Utf16ToUtf8 so gtest prints them readably.
        EXPECT_TRUE(actual.insert(std::u16string(entry.Key)).second) << "twice: " << Utf16ToUtf8(entry.Key);
        EXPECT_TRUE(expected.contains(std::u16string(entry.Key))) << "unexpected: " << Utf16ToUtf8(entry.Key);
    }
    for (const std::u16string& key : expected) {
        EXPECT_TRUE(actual.contains(key)) << "missing: " << Utf16ToUtf8(key);
    }
}

// Checks each entry for a usable English default and built-in text, and that its key and text can
// be written and read back as a Key=Value line.
TEST(BuiltInStringsTest, EveryKeyHasADefaultAndAChineseText) {
    std::set<std::u16string> folded;
    for (const BuiltInString& entry : BuiltInStrings()) {
        const std::string key = Utf16ToUtf8(entry.Key);
        EXPECT_FALSE(entry.EnglishDefault.empty()) << key;
        // Every unit must be below 0x80, so the default stays plain ASCII: "Minimize to Tray"
        // passes, while a fullwidth colon would fail.
        EXPECT_TRUE(std::ranges::all_of(entry.EnglishDefault, [](char16_t unit) { return unit < 0x80; })) << key;
        // At least one unit must be at or above U+4E00, so a text left wholly in ASCII fails here.
        EXPECT_TRUE(std::ranges::any_of(entry.BuiltInText, [](char16_t unit) { return unit >= 0x4e00; })) << key;
        // A Key=Value line must read back as this key and this text.
        EXPECT_EQ(entry.Key.find_first_of(u"=\r\n"), std::u16string_view::npos) << key;
        // Only the key is barred from '='; the text may hold one, but neither may hold CR or LF,
        // which would split the line.
        EXPECT_EQ(entry.BuiltInText.find_first_of(u"\r\n"), std::u16string_view::npos) << key;
        // Keys must stay distinct after ASCII case folding, so Public\Email next to public\email
        // would fail here although the exact-key check accepts both.
        EXPECT_TRUE(folded.insert(FoldAsciiCase(entry.Key)).second) << "clashes ignoring case: " << key;
    }
}

// The built table must hold exactly one entry per key and return each entry's built-in text.
// "<missing>" is a value no entry holds, so getting it back fails the comparison, as would getting
// the English default.
TEST(BuiltInStringsTest, TableAnswersEveryKeyWithItsBuiltInText) {
    const StringTable table = BuiltInTable();
    EXPECT_EQ(table.Size(), BuiltInStrings().size());
    for (const BuiltInString& entry : BuiltInStrings()) {
        EXPECT_EQ(GetLanguageString(table, entry.Key, u"<missing>"), entry.BuiltInText) << Utf16ToUtf8(entry.Key);
    }
}

// Pins, character for character as they stand, the keys and texts whose punctuation is easy to
// alter: fullwidth colons and question marks, angle brackets, ASCII parentheses and colons inside
// Chinese text, a trailing "...", and a space after a fullwidth question mark.
TEST(BuiltInStringsTest, TextsWithUnusualCharactersAreExact) {
    struct Exact {
        std::u16string_view Key;
        std::u16string_view EnglishDefault;
        std::u16string_view BuiltInText;
    };
    const Exact cases[] = {
        {u"Public\\Public\\Minimize_to_Tray", u"Minimize to Tray", u"最小化到托盘"},
        {u"Public\\Password", u"Password:", u"密码："},
        {u"Public\\Waiting_Time", u"Waiting Time(msec):", u"等待时间(毫秒):"},
        {u"Menu\\New_Text\\Add_Tab_Key", u"Add Tab Key", u"添加<Tab>按键"},
        {u"Menu\\New_Text\\Press_Enter_key_to_get_mouse_postion", u"Step 2: Press <Enter> key to get mouse postion.",
         u"第2步: 按<回车>键获取鼠标位置。"},
        {u"Menu\\Export\\Export_All", u"Export All...", u"导出全部..."},
        {u"Menu\\Help\\Check_for_Update\\A_new_version_is_available",
         u"A new version is available.Do you want to download and install the newer version?",
         u"软件有升级更新，您是否要下载和安装新的版本？"},
        {u"Menu\\Settings\\Change_Password\\Are_you_sure_you_want_to_change_your_password",
         u"Are you sure you want to change your password? If yes, please remember this new password, once you forget "
         u"the password, you will not be able to retrieve your data.",
         u"您确认要更改密码吗？ 如果是，请记住这个新密码，一旦忘记密码，您将无法找回您的数据。"},
    };
    for (const Exact& c : cases) {
        // Projects each entry onto its Key and compares that with c.Key, giving end() when no
        // entry matches.
        const auto found = std::ranges::find(BuiltInStrings(), c.Key, &BuiltInString::Key);
        // ASSERT ends this test at the first key not found, so found is never dereferenced at
        // end().
        ASSERT_NE(found, BuiltInStrings().end()) << Utf16ToUtf8(c.Key);
        EXPECT_EQ(found->EnglishDefault, c.EnglishDefault) << Utf16ToUtf8(c.Key);
        EXPECT_EQ(found->BuiltInText, c.BuiltInText) << Utf16ToUtf8(c.Key);
    }
}

}  // namespace
}  // namespace norvane
