// Every text Norvane shows from the string table, composed and grouped by the window or menu that receives it.
// Fields are named after the control they caption; message texts keep the "_Str" names of the fields that hold them.
#pragma once

#include <string>

#include "core/StepContent.h"
#include "core/StringTable.h"

namespace norvane {

// Texts read outside the windows that receive strings directly: message boxes, the default folder name, the mouse
// kind names and the words of controls that several dialogs share.
struct SharedStrings {
    // Folders of the default library are named this text, a space and their number.
    std::u16string My_Texts_Str;
    // Caption of warning and information boxes.
    std::u16string Information_Str;
    std::u16string Ok_Str;
    std::u16string Cancel_Str;
    std::u16string Default_Str;
    std::u16string Name_Str;
    std::u16string Incorrect_file_format_Str;
    std::u16string The_text_cannot_be_empty_Str;
    std::u16string The_name_cannot_be_empty_Str;
    std::u16string The_name_already_exists_Str;
    // Errors about the data file. The two "could not open" texts hold "%s" where the copy's path or the reason
    // that no copy could be made goes.
    std::u16string The_data_folder_is_not_available_Str;
    std::u16string The_data_folder_is_not_available_the_library_was_not_saved_Str;
    std::u16string Could_not_open_the_data_file_a_copy_was_kept_at_Str;
    std::u16string Could_not_open_the_data_file_nor_keep_a_copy_Str;
    // What the data file's structure showed before any password was tried.
    std::u16string The_data_file_is_too_short_Str;
    std::u16string The_data_file_is_not_a_Norvane_data_file_Str;
    // A command's save refused after a failed load left no copy of the file.
    std::u16string The_library_was_not_saved_the_data_file_has_no_copy_Str;
    // Told once per run when a save could keep no backup.
    std::u16string No_backup_was_kept_Str;
    // Told before an export of a library that has a password; and why an export target was refused.
    std::u16string The_export_file_holds_the_texts_without_the_password_Str;
    std::u16string The_export_cannot_replace_the_library_or_the_settings_Str;
    std::u16string Confirm_Delete_Str;
    std::u16string Are_you_sure_you_want_to_delete_this_folder_Str;
    std::u16string Are_you_sure_you_want_to_delete_this_text_Str;
    std::u16string Are_you_sure_you_want_to_delete_all_texts_in_current_folder_Str;
    std::u16string A_new_version_is_available_Str;
    std::u16string No_new_version_is_available_Str;
    // Told after a contact number of the Help menu was put on the clipboard.
    std::u16string The_number_has_been_copied_to_the_clipboard_Str;
    // Titles of the export and import file dialogs.
    std::u16string Export_Str;
    std::u16string Import_Str;
    // Kinds 1 to 5: left click, left double click, right click, right double click, mouse move.
    norvane::MouseKindNames MouseKindNames;
};

// TFmMain: the title bar, the main menu and the tray menu.
struct MainWindowStrings {
    std::u16string LabelAppName;
    // Hints of the title bar buttons; the maximise button switches between MaximizeStr and RestoreStr itself.
    std::u16string ImageMenuHint;
    std::u16string ImageMinHint;
    std::u16string MaximizeStr;
    std::u16string RestoreStr;
    std::u16string ImageCloseHint;

    std::u16string MnNewFolder;
    std::u16string MnNewText;
    std::u16string MnExport;
    std::u16string MnExportAll;
    std::u16string MnExportFolder;
    std::u16string MnImport;
    std::u16string MnSettings;
    std::u16string MnShowFolder1;
    std::u16string MnEnableShortcutKeys1;
    std::u16string MnSelectShortcutKey1;
    std::u16string MnAutoHideToTop;
    std::u16string MnShowHideHotkey;
    std::u16string MnStartWithWindows;
    std::u16string MnOpenTheDataFileLocation;
    std::u16string MnChangePassword;
    std::u16string MnSkinColor;
    std::u16string MnShowHide;
    std::u16string MnHelp;
    std::u16string MnHelp1;
    std::u16string MnDemo;
    std::u16string MnAbout;
    std::u16string MnCheckForUpdate;
    std::u16string MnHomePage;
    std::u16string MnEmail;
    std::u16string MnExit;
    std::u16string MnExitTray;
};

// PMenu2, the menu of the labels and the empty parts of the main window.
struct LabelMenuStrings {
    std::u16string MnNewFolder1;
    std::u16string MnNewText1;
    std::u16string MnShowFolder;
    std::u16string MnListWidth;
    std::u16string MnEnableShortcutKeys;
    std::u16string MnSelectShortcutKeys;
    std::u16string MnRename;
    std::u16string MnEdit;
    std::u16string MnDelete;
    std::u16string MnDeleteAll;
};

// TFmNewFolder.
struct NewFolderStrings {
    std::u16string Caption;
    std::u16string LabelName;
    std::u16string BtnOk;
    std::u16string BtnCancel;
};

// TFmRename.
struct RenameStrings {
    std::u16string Caption;
    std::u16string LabelName;
    std::u16string BtnOk;
    std::u16string BtnCancel;
};

// TFmListWidth.
struct ListWidthStrings {
    std::u16string Caption;
    std::u16string LabelPixels;
    std::u16string BtnDefault;
    std::u16string BtnOk;
    std::u16string BtnCancel;
};

// TFmNewText, the text editor.
struct TextEditorStrings {
    // The editor shows EditCaption while it edits a text and NewCaption otherwise.
    std::u16string NewCaption;
    std::u16string EditCaption;
    std::u16string LabelName;
    std::u16string BtnOk;
    std::u16string BtnCancel;
    std::u16string BtnAddText;
    std::u16string BtnTab;
    std::u16string BtnEnter;
    std::u16string BtnOtherKey;
    std::u16string BtnLeftClick;
    std::u16string BtnLeftDoubleClick;
    std::u16string BtnRightClick;
    std::u16string BtnRightDoubleClick;
    std::u16string BtnMouseMove;
    // Captions of the four columns of ListView1.
    std::u16string ColumnIndex;
    std::u16string ColumnCategory;
    std::u16string ColumnContent;
    std::u16string ColumnWaitingTime;
    // PopupMenu1 of the step list.
    std::u16string MnMoveUp;
    std::u16string MnMoveDown;
    std::u16string MnEdit;
    std::u16string MnDelete;
    std::u16string MnDeleteAll;
    // Category names written into the rows.
    std::u16string TextStr;
    std::u16string KeystrokeStr;
    std::u16string MouseStr;
    // The mouse dialog's caption when a mouse step is edited.
    std::u16string AddMouseCaption;
    // Asked before leaving the editor by Cancel, Esc or the close box when the name or the steps changed.
    std::u16string ConfirmCaption;
    std::u16string Discard_the_changes_Str;
};

// TFmAddText, the step dialog for a piece of text.
struct AddTextStrings {
    std::u16string Caption;
    std::u16string CheckBoxWordWrap;
    std::u16string LabelWaitingTime;
    std::u16string BtnDefault;
    std::u16string BtnOk;
    std::u16string BtnCancel;
};

// TFmKey, the step dialog for a keystroke. Its key captions and modifier boxes are never translated.
struct KeyStrings {
    std::u16string Caption;
    std::u16string LabelWaitingTime;
    std::u16string BtnDefault;
};

// TFmMouse, the step dialog for a mouse action. Its caption is set by the editor, not from the table.
struct MouseStrings {
    // Both position labels, before " X: " and before " Y: ".
    std::u16string LabelPosition;
    std::u16string LabelWaitingTime;
    std::u16string BtnDefault;
    // The two help lines at the bottom.
    std::u16string LabelStep1;
    std::u16string LabelStep2;
    // Told when the keyboard hook that watches for Enter cannot be installed; the capture does not start.
    std::u16string The_Enter_key_cannot_be_watched_Str;
};

// TFmShortcutKey.
struct ShortcutKeyStrings {
    std::u16string Caption;
    std::u16string BtnSelectAll;
    std::u16string BtnUnselectAll;
    std::u16string BtnDefault;
    std::u16string BtnOk;
    std::u16string BtnCancel;
};

// TFmShowHideWndHotkey; the other 36 choices are hotkey texts and stay as they are.
struct ShowHideHotkeyStrings {
    std::u16string Caption;
    std::u16string SBtnNone;
};

// TFmSkinColor.
struct SkinColorStrings {
    std::u16string Caption;
    std::u16string BtnOk;
    std::u16string BtnCancel;
};

// TFmLogin.
struct LoginStrings {
    std::u16string Caption;
    std::u16string LabelPassword;
    std::u16string CBoxShowPswd;
    std::u16string BtnLogin;
    std::u16string BtnCancel;
    std::u16string The_password_is_incorrect_str;
};

// TFmChangePswd.
struct ChangePasswordStrings {
    std::u16string Caption;
    std::u16string LEditOldPswd;
    std::u16string LEditNewPswd;
    std::u16string LEditConfirmNewPswd;
    std::u16string CBoxShowPswd;
    std::u16string BtnOk;
    std::u16string BtnCancel;
    // Caption of the box that asks before the password changes.
    std::u16string ConfirmCaption;
    std::u16string The_current_password_is_incorrect_Str;
    std::u16string The_new_password_and_confirm_new_password_do_not_match_Str;
    std::u16string Are_you_sure_you_want_to_change_your_password_Str;
    std::u16string The_data_folder_is_not_available_the_password_was_not_changed_Str;
};

// TFmDemo.
struct DemoStrings {
    std::u16string Caption;
    std::u16string TabSheetSingle;
    std::u16string TabSheetMultiple;
    std::u16string LabelTime;
    std::u16string BtnClose;
};

// TFmAbout.
struct AboutStrings {
    std::u16string Caption;
    std::u16string LabelVersion;
    std::u16string BtnOk;
};

// The names of the library a new user starts with: its folders and its example texts.
struct DefaultLibraryStrings {
    // Folders are named this text, a space and their number.
    std::u16string MyTexts;
    std::u16string MnMyProgram;
    std::u16string MnIniHomePage;
    std::u16string MnIniEmail;
    std::u16string MnIniDescription;
    std::u16string MnMultipleText;
};

struct LanguageStrings {
    SharedStrings Shared;
    MainWindowStrings MainWindow;
    LabelMenuStrings LabelMenu;
    NewFolderStrings NewFolder;
    RenameStrings Rename;
    ListWidthStrings ListWidth;
    TextEditorStrings TextEditor;
    AddTextStrings AddText;
    KeyStrings Key;
    MouseStrings Mouse;
    ShortcutKeyStrings ShortcutKey;
    ShowHideHotkeyStrings ShowHideHotkey;
    SkinColorStrings SkinColor;
    LoginStrings Login;
    ChangePasswordStrings ChangePassword;
    DemoStrings Demo;
    AboutStrings About;
    DefaultLibraryStrings DefaultLibrary;
};

// Looks every key up in `table`, falling back to its English default, and composes the texts: "..." after the
// entries and buttons that open a dialog, ":" after the name labels, the product name and version where they appear
// and the contact addresses after the Help entries.
LanguageStrings ComputeLanguageStrings(const StringTable& table);

}  // namespace norvane
