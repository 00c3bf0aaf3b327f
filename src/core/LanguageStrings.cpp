// Composition of every table-driven text of the program from one string table.
#include "core/LanguageStrings.h"

#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "core/BuiltInStrings.h"
#include "core/ProductInfo.h"
#include "core/Utf.h"

namespace norvane {
namespace {

// Texts::OpeningDialog appends this with no space before it, to mark entries and buttons that open
// a dialog.
constexpr std::u16string_view kOpensDialog = u"...";

// The English defaults live once, beside the built-in texts, so a key here cannot drift from its default there.
std::u16string_view EnglishDefault(std::u16string_view key) {
    // Built on the first call from every built-in entry. If two entries share a key, emplace keeps
    // the first one's default.
    static const std::unordered_map<std::u16string_view, std::u16string_view> defaults = [] {
        std::unordered_map<std::u16string_view, std::u16string_view> byKey;
        for (const BuiltInString& entry : BuiltInStrings()) {
            byKey.emplace(entry.Key, entry.EnglishDefault);
        }
        return byKey;
    }();
    const auto found = defaults.find(key);
    // Every key used below must have a built-in entry. A missing one throws logic_error naming the
    // key in UTF-8, which makes the whole ComputeLanguageStrings throw.
    if (found == defaults.end()) {
        throw std::logic_error("string key without a built-in entry: " + Utf16ToUtf8(key));
    }
    return found->second;
}

// Holds only a reference to the table, so it must not outlive the table passed to
// ComputeLanguageStrings.
class Texts {
  public:
    explicit Texts(const StringTable& table) : table_(table) {}

    std::u16string operator()(std::u16string_view key) const {
        // EnglishDefault is evaluated first, as an argument, so a key without a built-in entry
        // throws even when the table translates it. Otherwise its default is what
        // GetLanguageString receives as the fallback.
        return GetLanguageString(table_, key, EnglishDefault(key));
    }

    // Example: a key whose text is "Rename" yields "Rename...".
    std::u16string OpeningDialog(std::u16string_view key) const { return (*this)(key) + std::u16string(kOpensDialog); }

  private:
    const StringTable& table_;
};

// No space goes before the bracket: the text "Email" and an address a give "Email(a)".
std::u16string WithAddress(std::u16string text, std::u16string_view address) {
    return text + u"(" + std::u16string(address) + u")";
}

SharedStrings ComputeShared(const Texts& text) {
    SharedStrings shared;
    shared.My_Texts_Str = text(u"Public\\My_Texts");
    shared.Information_Str = text(u"Public\\Information");
    shared.Ok_Str = text(u"Public\\Ok");
    shared.Cancel_Str = text(u"Public\\Cancel");
    shared.Default_Str = text(u"Public\\Default");
    shared.Name_Str = text(u"Public\\Name");
    shared.Incorrect_file_format_Str = text(u"Public\\Incorrect_file_format");
    shared.The_text_cannot_be_empty_Str = text(u"Public\\The_text_cannot_be_empty");
    shared.The_name_cannot_be_empty_Str = text(u"Public\\The_name_cannot_be_empty");
    shared.The_name_already_exists_Str = text(u"Public\\The_name_already_exists");
    shared.The_data_folder_is_not_available_Str = text(u"Public\\The_data_folder_is_not_available");
    shared.The_data_folder_is_not_available_the_library_was_not_saved_Str =
        text(u"Public\\The_data_folder_is_not_available_the_library_was_not_saved");
    shared.Could_not_open_the_data_file_a_copy_was_kept_at_Str =
        text(u"Public\\Could_not_open_the_data_file_a_copy_was_kept_at");
    shared.Could_not_open_the_data_file_nor_keep_a_copy_Str =
        text(u"Public\\Could_not_open_the_data_file_nor_keep_a_copy");
    shared.The_data_file_is_too_short_Str = text(u"Public\\The_data_file_is_too_short");
    shared.The_data_file_is_not_a_Norvane_data_file_Str = text(u"Public\\The_data_file_is_not_a_Norvane_data_file");
    shared.The_library_was_not_saved_the_data_file_has_no_copy_Str =
        text(u"Public\\The_library_was_not_saved_the_data_file_has_no_copy");
    shared.No_backup_was_kept_Str = text(u"Public\\No_backup_was_kept");
    shared.The_export_file_holds_the_texts_without_the_password_Str =
        text(u"Public\\The_export_file_holds_the_texts_without_the_password");
    shared.The_export_cannot_replace_the_library_or_the_settings_Str =
        text(u"Public\\The_export_cannot_replace_the_library_or_the_settings");
    shared.Confirm_Delete_Str = text(u"PopupMenu\\Delete\\Confirm_Delete");
    shared.Are_you_sure_you_want_to_delete_this_folder_Str =
        text(u"PopupMenu\\Delete\\Are_you_sure_you_want_to_delete_this_folder");
    shared.Are_you_sure_you_want_to_delete_this_text_Str =
        text(u"PopupMenu\\Delete\\Are_you_sure_you_want_to_delete_this_text");
    shared.Are_you_sure_you_want_to_delete_all_texts_in_current_folder_Str =
        text(u"PopupMenu\\Delete\\Are_you_sure_you_want_to_delete_all_texts_in_current_folder");
    shared.A_new_version_is_available_Str = text(u"Menu\\Help\\Check_for_Update\\A_new_version_is_available");
    shared.No_new_version_is_available_Str = text(u"Menu\\Help\\Check_for_Update\\No_new_version_is_available");
    shared.The_number_has_been_copied_to_the_clipboard_Str =
        text(u"Menu\\Help\\The_number_has_been_copied_to_the_clipboard");
    shared.Export_Str = text(u"Menu\\Export");
    shared.Import_Str = text(u"Menu\\Import");
    // The order must follow mouse kinds 1 to 5, because ComputeTextEditor takes the editor's mouse
    // buttons from this list by index 0 to 4.
    shared.MouseKindNames = {text(u"Public\\Left_Click"), text(u"Public\\Left_Double_Click"),
                             text(u"Public\\Right_Click"), text(u"Public\\Right_Double_Click"),
                             text(u"Public\\Mouse_Move")};
    return shared;
}

MainWindowStrings ComputeMainWindow(const Texts& text) {
    MainWindowStrings main;
    // Not taken from the table: the product name and version joined by a space read the same in
    // every language.
    main.LabelAppName = std::u16string(kProductName) + u" " + std::u16string(kProductVersion);
    main.ImageMenuHint = text(u"Public\\Menu");
    main.ImageMinHint = text(u"Public\\Minimize");
    main.MaximizeStr = text(u"Public\\Maximize");
    main.RestoreStr = text(u"Public\\Restore");
    main.ImageCloseHint = text(u"Public\\Public\\Minimize_to_Tray");

    // Entries that open a dialog get "..." through OpeningDialog. Export and Settings, whose keys
    // head the entries below them, get none.
    main.MnNewFolder = text.OpeningDialog(u"Menu\\New_Folder");
    main.MnNewText = text.OpeningDialog(u"Menu\\New_Text");
    main.MnExport = text(u"Menu\\Export");
    main.MnExportAll = text(u"Menu\\Export\\Export_All");
    main.MnExportFolder = text(u"Menu\\Export\\Export_the_Current_Folder");
    main.MnImport = text.OpeningDialog(u"Menu\\Import");
    main.MnSettings = text(u"Menu\\Settings");
    main.MnShowFolder1 = text(u"Public\\Show_Folder");
    main.MnEnableShortcutKeys1 = text(u"Public\\Enable_Shortcut_Keys");
    main.MnSelectShortcutKey1 = text.OpeningDialog(u"Public\\Select_Shortcut_Keys");
    main.MnAutoHideToTop = text(u"Menu\\Settings\\Auto_Hide_to_Top");
    main.MnShowHideHotkey = text.OpeningDialog(u"Menu\\Settings\\Show_Hide_Hotkey");
    main.MnStartWithWindows = text(u"Menu\\Settings\\Start_with_Windows");
    main.MnOpenTheDataFileLocation = text(u"Menu\\Settings\\Open_the_Data_File_Location");
    main.MnChangePassword = text.OpeningDialog(u"Menu\\Settings\\Change_Password");
    main.MnSkinColor = text.OpeningDialog(u"Menu\\Settings\\Skin_Color");
    main.MnShowHide = text(u"Public\\Show_Hide");
    // Two fields read the same key, so both copies of Help show identical words, as do both copies
    // of Exit below.
    main.MnHelp = text(u"Public\\Help");
    main.MnHelp1 = text(u"Public\\Help");
    main.MnDemo = text(u"Menu\\Help\\Demo");
    main.MnAbout = text(u"Menu\\Help\\About");
    main.MnCheckForUpdate = text(u"Menu\\Help\\Check_for_Update");
    // The addresses come from the product info, never from the table, so a translation changes
    // only the word before the brackets.
    main.MnHomePage = WithAddress(text(u"Public\\HomePage"), kProductWebAddress);
    main.MnEmail = WithAddress(text(u"Public\\Email"), kProductSupportMail);
    main.MnExit = text(u"Public\\Exit");
    main.MnExitTray = text(u"Public\\Exit");
    return main;
}

// Takes the main window's texts so that New Folder and New Text here are copies of the main
// menu's, "..." included. The main window texts must therefore be computed first.
LabelMenuStrings ComputeLabelMenu(const Texts& text, const MainWindowStrings& main) {
    LabelMenuStrings menu;
    menu.MnNewFolder1 = main.MnNewFolder;
    menu.MnNewText1 = main.MnNewText;
    menu.MnShowFolder = text(u"Public\\Show_Folder");
    menu.MnListWidth = text.OpeningDialog(u"PopupMenu\\List_Width");
    menu.MnEnableShortcutKeys = text(u"Public\\Enable_Shortcut_Keys");
    menu.MnSelectShortcutKeys = text.OpeningDialog(u"Public\\Select_Shortcut_Keys");
    menu.MnRename = text.OpeningDialog(u"PopupMenu\\Rename");
    menu.MnEdit = text.OpeningDialog(u"Public\\Edit");
    menu.MnDelete = text(u"Public\\Delete");
    menu.MnDeleteAll = text(u"Public\\Delete_All");
    return menu;
}

// nameLabel and waitingTime arrive prebuilt, so the editor's Name label and waiting-time column
// read exactly like the other dialogs'.
TextEditorStrings ComputeTextEditor(const Texts& text,
                                    const SharedStrings& shared,
                                    std::u16string_view nameLabel,
                                    std::u16string_view waitingTime) {
    TextEditorStrings editor;
    editor.NewCaption = text(u"Menu\\New_Text");
    // The caption uses the plain Edit text, while MnEdit below adds "..." to the same key.
    editor.EditCaption = text(u"Public\\Edit");
    editor.LabelName = nameLabel;
    editor.BtnOk = shared.Ok_Str;
    editor.BtnCancel = shared.Cancel_Str;
    editor.BtnAddText = text.OpeningDialog(u"Menu\\New_Text\\Add_Text");
    editor.BtnTab = text(u"Menu\\New_Text\\Add_Tab_Key");
    editor.BtnEnter = text(u"Menu\\New_Text\\Add_Enter_Key");
    editor.BtnOtherKey = text.OpeningDialog(u"Menu\\New_Text\\Other_Key");
    // The mouse buttons reuse the shared kind names instead of having keys of their own.
    editor.BtnLeftClick = shared.MouseKindNames[0];
    editor.BtnLeftDoubleClick = shared.MouseKindNames[1];
    editor.BtnRightClick = shared.MouseKindNames[2];
    editor.BtnRightDoubleClick = shared.MouseKindNames[3];
    editor.BtnMouseMove = shared.MouseKindNames[4];
    editor.ColumnIndex = text(u"Menu\\New_Text\\Index");
    editor.ColumnCategory = text(u"Menu\\New_Text\\Category");
    editor.ColumnContent = text(u"Menu\\New_Text\\Content");
    editor.ColumnWaitingTime = waitingTime;
    editor.MnMoveUp = text(u"Public\\Move_Up");
    editor.MnMoveDown = text(u"Public\\Move_Down");
    editor.MnEdit = text.OpeningDialog(u"Public\\Edit");
    editor.MnDelete = text(u"Public\\Delete");
    editor.MnDeleteAll = text(u"Public\\Delete_All");
    editor.TextStr = text(u"Menu\\New_Text\\Text");
    editor.KeystrokeStr = text(u"Menu\\New_Text\\Keystroke");
    editor.MouseStr = text(u"Menu\\New_Text\\Mouse");
    editor.AddMouseCaption = text(u"Menu\\New_Text\\Add_Mouse");
    editor.ConfirmCaption = text(u"Public\\Confirm");
    editor.Discard_the_changes_Str = text(u"Menu\\New_Text\\Discard_the_changes");
    return editor;
}

// The buttons copy the shared Ok and Cancel texts; every other field is a lookup of its own key.
ChangePasswordStrings ComputeChangePassword(const Texts& text, const SharedStrings& shared) {
    ChangePasswordStrings change;
    change.Caption = text(u"Menu\\Settings\\Change_Password");
    change.LEditOldPswd = text(u"Menu\\Settings\\Change_Password\\Current_Password");
    change.LEditNewPswd = text(u"Menu\\Settings\\Change_Password\\New_Password");
    change.LEditConfirmNewPswd = text(u"Menu\\Settings\\Change_Password\\Confirm_New_Password");
    change.CBoxShowPswd = text(u"Public\\Show_Password");
    change.BtnOk = shared.Ok_Str;
    change.BtnCancel = shared.Cancel_Str;
    change.ConfirmCaption = text(u"Public\\Confirm");
    change.The_current_password_is_incorrect_Str =
        text(u"Menu\\Settings\\Change_Password\\The_current_password_is_incorrect");
    change.The_new_password_and_confirm_new_password_do_not_match_Str =
        text(u"Menu\\Settings\\Change_Password\\The_new_password_and_confirm_new_password_do_not_match");
    change.Are_you_sure_you_want_to_change_your_password_Str =
        text(u"Menu\\Settings\\Change_Password\\Are_you_sure_you_want_to_change_your_password");
    change.The_data_folder_is_not_available_the_password_was_not_changed_Str =
        text(u"Menu\\Settings\\Change_Password\\The_data_folder_is_not_available_the_password_was_not_changed");
    return change;
}

}  // namespace

LanguageStrings ComputeLanguageStrings(const StringTable& table) {
    const Texts text(table);
    LanguageStrings strings;
    // Shared is filled first because later groups copy from it. The reference below points into
    // strings, which stays where it is until it is returned.
    strings.Shared = ComputeShared(text);
    const SharedStrings& shared = strings.Shared;
    // Example: a Name text of "Name" gives "Name:", used by the New Folder, Rename and editor
    // labels.
    const std::u16string nameLabel = shared.Name_Str + u":";
    // Read once and shared by the editor's column and the text, keystroke and mouse dialogs'
    // labels.
    const std::u16string waitingTime = text(u"Public\\Waiting_Time");

    strings.MainWindow = ComputeMainWindow(text);
    // Must run after MainWindow is assigned, since it copies two of its entries.
    strings.LabelMenu = ComputeLabelMenu(text, strings.MainWindow);
    // New Folder and Rename use their caption keys without the "..." that their menu entries add.
    strings.NewFolder = {.Caption = text(u"Menu\\New_Folder"),
                         .LabelName = nameLabel,
                         .BtnOk = shared.Ok_Str,
                         .BtnCancel = shared.Cancel_Str};
    strings.Rename = {.Caption = text(u"PopupMenu\\Rename"),
                      .LabelName = nameLabel,
                      .BtnOk = shared.Ok_Str,
                      .BtnCancel = shared.Cancel_Str};
    strings.ListWidth = {.Caption = text(u"PopupMenu\\List_Width"),
                         .LabelPixels = text(u"PopupMenu\\List_Width\\Pixels"),
                         .BtnDefault = shared.Default_Str,
                         .BtnOk = shared.Ok_Str,
                         .BtnCancel = shared.Cancel_Str};
    strings.TextEditor = ComputeTextEditor(text, shared, nameLabel, waitingTime);
    strings.AddText = {.Caption = text(u"Menu\\New_Text\\Add_Text"),
                       .CheckBoxWordWrap = text(u"Menu\\New_Text\\Word_Wrap"),
                       .LabelWaitingTime = waitingTime,
                       .BtnDefault = shared.Default_Str,
                       .BtnOk = shared.Ok_Str,
                       .BtnCancel = shared.Cancel_Str};
    strings.Key = {.Caption = text(u"Menu\\New_Text\\Other_Key"),
                   .LabelWaitingTime = waitingTime,
                   .BtnDefault = shared.Default_Str};
    strings.Mouse = {.LabelPosition = text(u"Menu\\New_Text\\Position"),
                     .LabelWaitingTime = waitingTime,
                     .BtnDefault = shared.Default_Str,
                     .LabelStep1 = text(u"Menu\\New_Text\\Move_mouse_to_the_specified_position"),
                     .LabelStep2 = text(u"Menu\\New_Text\\Press_Enter_key_to_get_mouse_postion"),
                     .The_Enter_key_cannot_be_watched_Str = text(u"Menu\\New_Text\\The_Enter_key_cannot_be_watched")};
    strings.ShortcutKey = {.Caption = text(u"Public\\Select_Shortcut_Keys"),
                           .BtnSelectAll = text(u"Menu\\Settings\\Select_Shortcut_Keys\\Select_All"),
                           .BtnUnselectAll = text(u"Menu\\Settings\\Select_Shortcut_Keys\\Unselect_All"),
                           .BtnDefault = shared.Default_Str,
                           .BtnOk = shared.Ok_Str,
                           .BtnCancel = shared.Cancel_Str};
    strings.ShowHideHotkey = {.Caption = text(u"Menu\\Settings\\Show_Hide_Hotkey"), .SBtnNone = text(u"Public\\None")};
    strings.SkinColor = {
        .Caption = text(u"Menu\\Settings\\Skin_Color"), .BtnOk = shared.Ok_Str, .BtnCancel = shared.Cancel_Str};
    // Example: a Login text of "Login" gives "Login - " followed by the product name. The login
    // button shows the shared Ok text.
    strings.Login = {.Caption = text(u"Public\\Login") + u" - " + std::u16string(kProductName),
                     .LabelPassword = text(u"Public\\Password"),
                     .CBoxShowPswd = text(u"Public\\Show_Password"),
                     .BtnLogin = shared.Ok_Str,
                     .BtnCancel = shared.Cancel_Str,
                     .The_password_is_incorrect_str = text(u"Public\\The_password_is_incorrect")};
    strings.ChangePassword = ComputeChangePassword(text, shared);
    strings.Demo = {.Caption = text(u"Menu\\Help\\Demo"),
                    .TabSheetSingle = text(u"Menu\\Help\\Demo\\Paste_Single_text_demo"),
                    .TabSheetMultiple = text(u"Menu\\Help\\Demo\\Paste_multiple_texts_demo"),
                    .LabelTime = text(u"Menu\\Help\\Demo\\Time"),
                    .BtnClose = text(u"Public\\Close")};
    // The caption puts the product name in double quotes after the About text. The version label
    // joins the Version text and the product version with ": ".
    strings.About = {.Caption = text(u"Menu\\Help\\About") + u" \"" + std::u16string(kProductName) + u"\"",
                     .LabelVersion = text(u"Menu\\Help\\About\\Version") + u": " + std::u16string(kProductVersion),
                     .BtnOk = shared.Ok_Str};
    // MyTexts copies the shared folder name, so default library folders and every other use of
    // My_Texts_Str show one text.
    strings.DefaultLibrary = {.MyTexts = shared.My_Texts_Str,
                              .MnMyProgram = text(u"DefaultLibrary\\My_Program"),
                              .MnIniHomePage = text(u"DefaultLibrary\\Website"),
                              .MnIniEmail = text(u"DefaultLibrary\\Email"),
                              .MnIniDescription = text(u"DefaultLibrary\\Introduction"),
                              .MnMultipleText = text(u"DefaultLibrary\\Multiple_Texts")};
    return strings;
}

}  // namespace norvane
