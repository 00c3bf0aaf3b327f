// Tests for the composed texts: English defaults, the composition rules, the built-in Chinese texts, and that every
// key reaches some window while no text is left unset.
#include "core/LanguageStrings.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BuiltInStrings.h"
#include "core/Utf.h"

namespace norvane {
namespace {

// Every text of the record. The size check below fails when a field is added without being listed here.
std::vector<const std::u16string*> AllTexts(const LanguageStrings& s) {
    // Short names for the record's groups keep the list below readable.
    const SharedStrings& sh = s.Shared;
    const MainWindowStrings& m = s.MainWindow;
    const LabelMenuStrings& l = s.LabelMenu;
    const TextEditorStrings& e = s.TextEditor;
    const ChangePasswordStrings& c = s.ChangePassword;
    // The order of this list is the index used in the failure messages below; a field listed twice
    // would let the size check pass with another field missing.
    std::vector<const std::u16string*> all = {
        &sh.My_Texts_Str,
        &sh.Information_Str,
        &sh.Ok_Str,
        &sh.Cancel_Str,
        &sh.Default_Str,
        &sh.Name_Str,
        &sh.Incorrect_file_format_Str,
        &sh.The_text_cannot_be_empty_Str,
        &sh.The_name_cannot_be_empty_Str,
        &sh.The_name_already_exists_Str,
        &sh.The_data_folder_is_not_available_Str,
        &sh.The_data_folder_is_not_available_the_library_was_not_saved_Str,
        &sh.Could_not_open_the_data_file_a_copy_was_kept_at_Str,
        &sh.Could_not_open_the_data_file_nor_keep_a_copy_Str,
        &sh.The_data_file_is_too_short_Str,
        &sh.The_data_file_is_not_a_Norvane_data_file_Str,
        &sh.The_library_was_not_saved_the_data_file_has_no_copy_Str,
        &sh.No_backup_was_kept_Str,
        &sh.The_export_file_holds_the_texts_without_the_password_Str,
        &sh.The_export_cannot_replace_the_library_or_the_settings_Str,
        &sh.Confirm_Delete_Str,
        &sh.Are_you_sure_you_want_to_delete_this_folder_Str,
        &sh.Are_you_sure_you_want_to_delete_this_text_Str,
        &sh.Are_you_sure_you_want_to_delete_all_texts_in_current_folder_Str,
        &sh.A_new_version_is_available_Str,
        &sh.The_number_has_been_copied_to_the_clipboard_Str,
        &sh.No_new_version_is_available_Str,
        &sh.Export_Str,
        &sh.Import_Str,
        &m.LabelAppName,
        &m.ImageMenuHint,
        &m.ImageMinHint,
        &m.MaximizeStr,
        &m.RestoreStr,
        &m.ImageCloseHint,
        &m.MnNewFolder,
        &m.MnNewText,
        &m.MnExport,
        &m.MnExportAll,
        &m.MnExportFolder,
        &m.MnImport,
        &m.MnSettings,
        &m.MnShowFolder1,
        &m.MnEnableShortcutKeys1,
        &m.MnSelectShortcutKey1,
        &m.MnAutoHideToTop,
        &m.MnShowHideHotkey,
        &m.MnStartWithWindows,
        &m.MnOpenTheDataFileLocation,
        &m.MnChangePassword,
        &m.MnSkinColor,
        &m.MnShowHide,
        &m.MnHelp,
        &m.MnHelp1,
        &m.MnDemo,
        &m.MnAbout,
        &m.MnCheckForUpdate,
        &m.MnHomePage,
        &m.MnEmail,
        &m.MnExit,
        &m.MnExitTray,
        &l.MnNewFolder1,
        &l.MnNewText1,
        &l.MnShowFolder,
        &l.MnListWidth,
        &l.MnEnableShortcutKeys,
        &l.MnSelectShortcutKeys,
        &l.MnRename,
        &l.MnEdit,
        &l.MnDelete,
        &l.MnDeleteAll,
        &s.NewFolder.Caption,
        &s.NewFolder.LabelName,
        &s.NewFolder.BtnOk,
        &s.NewFolder.BtnCancel,
        &s.Rename.Caption,
        &s.Rename.LabelName,
        &s.Rename.BtnOk,
        &s.Rename.BtnCancel,
        &s.ListWidth.Caption,
        &s.ListWidth.LabelPixels,
        &s.ListWidth.BtnDefault,
        &s.ListWidth.BtnOk,
        &s.ListWidth.BtnCancel,
        &e.NewCaption,
        &e.EditCaption,
        &e.LabelName,
        &e.BtnOk,
        &e.BtnCancel,
        &e.BtnAddText,
        &e.BtnTab,
        &e.BtnEnter,
        &e.BtnOtherKey,
        &e.BtnLeftClick,
        &e.BtnLeftDoubleClick,
        &e.BtnRightClick,
        &e.BtnRightDoubleClick,
        &e.BtnMouseMove,
        &e.ColumnIndex,
        &e.ColumnCategory,
        &e.ColumnContent,
        &e.ColumnWaitingTime,
        &e.MnMoveUp,
        &e.MnMoveDown,
        &e.MnEdit,
        &e.MnDelete,
        &e.MnDeleteAll,
        &e.TextStr,
        &e.KeystrokeStr,
        &e.MouseStr,
        &e.AddMouseCaption,
        &e.ConfirmCaption,
        &e.Discard_the_changes_Str,
        &s.AddText.Caption,
        &s.AddText.CheckBoxWordWrap,
        &s.AddText.LabelWaitingTime,
        &s.AddText.BtnDefault,
        &s.AddText.BtnOk,
        &s.AddText.BtnCancel,
        &s.Key.Caption,
        &s.Key.LabelWaitingTime,
        &s.Key.BtnDefault,
        &s.Mouse.LabelPosition,
        &s.Mouse.LabelWaitingTime,
        &s.Mouse.BtnDefault,
        &s.Mouse.LabelStep1,
        &s.Mouse.LabelStep2,
        &s.Mouse.The_Enter_key_cannot_be_watched_Str,
        &s.ShortcutKey.Caption,
        &s.ShortcutKey.BtnSelectAll,
        &s.ShortcutKey.BtnUnselectAll,
        &s.ShortcutKey.BtnDefault,
        &s.ShortcutKey.BtnOk,
        &s.ShortcutKey.BtnCancel,
        &s.ShowHideHotkey.Caption,
        &s.ShowHideHotkey.SBtnNone,
        &s.SkinColor.Caption,
        &s.SkinColor.BtnOk,
        &s.SkinColor.BtnCancel,
        &s.Login.Caption,
        &s.Login.LabelPassword,
        &s.Login.CBoxShowPswd,
        &s.Login.BtnLogin,
        &s.Login.BtnCancel,
        &s.Login.The_password_is_incorrect_str,
        &c.Caption,
        &c.LEditOldPswd,
        &c.LEditNewPswd,
        &c.LEditConfirmNewPswd,
        &c.CBoxShowPswd,
        &c.BtnOk,
        &c.BtnCancel,
        &c.ConfirmCaption,
        &c.The_current_password_is_incorrect_Str,
        &c.The_new_password_and_confirm_new_password_do_not_match_Str,
        &c.Are_you_sure_you_want_to_change_your_password_Str,
        &c.The_data_folder_is_not_available_the_password_was_not_changed_Str,
        &s.Demo.Caption,
        &s.Demo.TabSheetSingle,
        &s.Demo.TabSheetMultiple,
        &s.Demo.LabelTime,
        &s.Demo.BtnClose,
        &s.About.Caption,
        &s.About.LabelVersion,
        &s.About.BtnOk,
        &s.DefaultLibrary.MyTexts,
        &s.DefaultLibrary.MnMyProgram,
        &s.DefaultLibrary.MnIniHomePage,
        &s.DefaultLibrary.MnIniEmail,
        &s.DefaultLibrary.MnIniDescription,
        &s.DefaultLibrary.MnMultipleText,
    };
    // Bound by reference, so the pushed pointers point at the record's own strings and not at loop
    // copies.
    for (const std::u16string& name : sh.MouseKindNames) {
        all.push_back(&name);
    }
    // The pointers point into s, so the caller must keep the record alive while it uses them.
    return all;
}

struct Expected {
    // Refers to a field of a record that lives for the whole test; Text views a string literal,
    // which has static storage.
    const std::u16string& Actual;
    std::u16string_view Text;
};

void ExpectTexts(const std::vector<Expected>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The expected text is printed as UTF-8 with the case's index, so a failing row can be
        // found in the list.
        EXPECT_EQ(cases[i].Actual, cases[i].Text) << "case " << i << ": " << Utf16ToUtf8(cases[i].Text);
    }
}

TEST(LanguageStringsTest, EveryFieldIsListedAndSet) {
    // An empty table yields the English defaults, which are expected to fill every field.
    const LanguageStrings strings = ComputeLanguageStrings(StringTable{});
    const std::vector<const std::u16string*> all = AllTexts(strings);
    // This holds only while the record consists of nothing but u16string fields with no padding:
    // adding one field raises sizeof(LanguageStrings) by sizeof(std::u16string), and the count
    // falls short by one.
    EXPECT_EQ(all.size() * sizeof(std::u16string), sizeof(LanguageStrings)) << "AllTexts misses a field";
    for (std::size_t i = 0; i < all.size(); ++i) {
        // i is the position in AllTexts' list.
        EXPECT_FALSE(all[i]->empty()) << "text " << i << " is unset";
    }
}

// Gives the index between two hashes, e.g. 12 becomes "#12#"; the closing hash keeps "#1#" from
// being found inside "#12#".
std::u16string Marker(std::size_t index) {
    std::u16string marker(u"#");
    marker += Utf8ToUtf16(std::to_string(index));
    marker += u'#';
    return marker;
}

// Each built-in key is given a marker of its own as its value, and the composed record is searched
// for every marker.
TEST(LanguageStringsTest, EveryKeyReachesSomeText) {
    // Each key answers with a marker of its own, which must turn up somewhere in the record.
    std::vector<std::u16string> lines;
    for (std::size_t i = 0; i < BuiltInStrings().size(); ++i) {
        // Builds lines in the form "key=#i#", the form FromLines reads.
        lines.push_back(std::u16string(BuiltInStrings()[i].Key) + u"=" + Marker(i));
    }
    const LanguageStrings strings = ComputeLanguageStrings(StringTable::FromLines(lines));
    const std::vector<const std::u16string*> all = AllTexts(strings);
    for (std::size_t i = 0; i < BuiltInStrings().size(); ++i) {
        const std::u16string marker = Marker(i);
        // Searched with find rather than compared, since a composed text may wrap the key's value,
        // as with added dots or the product name.
        const bool used = std::ranges::any_of(
            all, [&](const std::u16string* text) { return text->find(marker) != std::u16string::npos; });
        // The key is reported by name.
        EXPECT_TRUE(used) << "unused key " << Utf16ToUtf8(BuiltInStrings()[i].Key);
    }
}

TEST(LanguageStringsTest, EmptyTableGivesEnglishDefaultsComposed) {
    const LanguageStrings s = ComputeLanguageStrings(StringTable{});
    ExpectTexts({
        // Entries and buttons that open a dialog end in "...", the dialogs' own captions do not.
        {s.MainWindow.MnNewFolder, u"New Folder..."},
        {s.MainWindow.MnNewText, u"New Text..."},
        {s.MainWindow.MnImport, u"Import..."},
        {s.MainWindow.MnSelectShortcutKey1, u"Select Shortcut Keys..."},
        {s.MainWindow.MnShowHideHotkey, u"Show/Hide Hotkey..."},
        {s.MainWindow.MnStartWithWindows, u"Start with Windows"},
        {s.MainWindow.MnChangePassword, u"Change Password..."},
        {s.MainWindow.MnSkinColor, u"Skin Color..."},
        {s.LabelMenu.MnNewFolder1, u"New Folder..."},
        {s.LabelMenu.MnNewText1, u"New Text..."},
        {s.LabelMenu.MnSelectShortcutKeys, u"Select Shortcut Keys..."},
        {s.LabelMenu.MnListWidth, u"List Width..."},
        {s.LabelMenu.MnRename, u"Rename..."},
        {s.LabelMenu.MnEdit, u"Edit..."},
        {s.TextEditor.MnEdit, u"Edit..."},
        {s.TextEditor.BtnAddText, u"Add Text..."},
        {s.TextEditor.BtnOtherKey, u"Other Key..."},
        {s.NewFolder.Caption, u"New Folder"},
        {s.Rename.Caption, u"Rename"},
        {s.ListWidth.Caption, u"List Width"},
        {s.ShortcutKey.Caption, u"Select Shortcut Keys"},
        {s.ShowHideHotkey.Caption, u"Show/Hide Hotkey"},
        {s.ChangePassword.Caption, u"Change Password"},
        {s.SkinColor.Caption, u"Skin Color"},
        {s.AddText.Caption, u"Add Text"},
        {s.Key.Caption, u"Other Key"},
        {s.TextEditor.NewCaption, u"New Text"},
        {s.TextEditor.EditCaption, u"Edit"},
        // No dots added.
        {s.MainWindow.MnCheckForUpdate, u"Check for Update"},
        {s.MainWindow.MnExportAll, u"Export All..."},
        {s.MainWindow.MnExportFolder, u"Export the Current Folder..."},
        {s.MainWindow.MnOpenTheDataFileLocation, u"Open the Data File Location..."},
        {s.MainWindow.MnExport, u"Export"},
        {s.MainWindow.MnDemo, u"Demo"},
        {s.MainWindow.MnAbout, u"About"},
        // Name labels.
        {s.NewFolder.LabelName, u"Name:"},
        {s.Rename.LabelName, u"Name:"},
        {s.TextEditor.LabelName, u"Name:"},
        // Product name, version and addresses.
        {s.MainWindow.LabelAppName, u"Norvane 1.1"},
        {s.Login.Caption, u"Login - Norvane"},
        {s.About.Caption, u"About \"Norvane\""},
        {s.About.LabelVersion, u"Version: 1.1"},
        {s.DefaultLibrary.MnMyProgram, u"My Program"},
        {s.DefaultLibrary.MnMultipleText, u"Multiple Texts"},
        {s.MainWindow.MnHomePage, u"Home Page(https://norvane.example/)"},
        {s.MainWindow.MnEmail, u"Email(support@norvane.example)"},
        // Both hints of the maximise button.
        {s.MainWindow.MaximizeStr, u"Maximize"},
        {s.MainWindow.RestoreStr, u"Restore"},
        {s.MainWindow.ImageCloseHint, u"Minimize to Tray"},
        // Shared and per-window words.
        {s.Shared.My_Texts_Str, u"My Texts"},
        {s.Shared.Information_Str, u"Information"},
        {s.Shared.Confirm_Delete_Str, u"Confirm Delete"},
        {s.Shared.Export_Str, u"Export"},
        {s.Shared.Import_Str, u"Import"},
        {s.TextEditor.ColumnWaitingTime, u"Waiting Time(msec):"},
        {s.Mouse.LabelWaitingTime, u"Waiting Time(msec):"},
        {s.TextEditor.AddMouseCaption, u"Add Mouse"},
        {s.TextEditor.Discard_the_changes_Str, u"Discard the changes to this text?"},
        {s.Mouse.The_Enter_key_cannot_be_watched_Str,
         u"The Enter key cannot be watched at the moment, so no mouse position can be captured."},
        {s.TextEditor.TextStr, u"Text"},
        {s.TextEditor.KeystrokeStr, u"Keystroke"},
        {s.TextEditor.MouseStr, u"Mouse"},
        {s.Login.BtnLogin, u"Ok"},
        {s.ListWidth.BtnDefault, u"Default"},
        {s.Demo.TabSheetSingle, u"Paste Single text demo"},
        {s.Demo.TabSheetMultiple, u"Paste multiple texts demo"},
        {s.Demo.BtnClose, u"Close"},
        {s.ShowHideHotkey.SBtnNone, u"None"},
        {s.ChangePassword.ConfirmCaption, u"Confirm"},
    });
    // The five mouse kind names, in this order.
    const MouseKindNames expectedKinds = {u"Left Click", u"Left Double Click", u"Right Click", u"Right Double Click",
                                          u"Mouse Move"};
    EXPECT_EQ(s.Shared.MouseKindNames, expectedKinds);
}

TEST(LanguageStringsTest, BuiltInTableGivesChinese) {
    // BuiltInTable supplies the Chinese texts; the product name, version and addresses stay as
    // they are, and only the words around them change.
    const LanguageStrings s = ComputeLanguageStrings(BuiltInTable());
    ExpectTexts({
        {s.MainWindow.MnNewFolder, u"新建文件夹..."},
        {s.LabelMenu.MnNewText1, u"新建文本信息..."},
        {s.NewFolder.Caption, u"新建文件夹"},
        {s.NewFolder.LabelName, u"名称:"},
        {s.Login.Caption, u"登录 - Norvane"},
        {s.About.Caption, u"关于 \"Norvane\""},
        {s.About.LabelVersion, u"版本: 1.1"},
        {s.MainWindow.MnHomePage, u"主页(https://norvane.example/)"},
        {s.MainWindow.MnEmail, u"邮箱(support@norvane.example)"},
        {s.MainWindow.MnExportAll, u"导出全部..."},
        {s.MainWindow.MnCheckForUpdate, u"检查更新"},
        {s.MainWindow.LabelAppName, u"Norvane 1.1"},
        {s.MainWindow.ImageCloseHint, u"最小化到托盘"},
        {s.TextEditor.BtnOtherKey, u"其它键..."},
        {s.Key.Caption, u"其它键"},
        {s.Shared.My_Texts_Str, u"我的文本"},
        {s.Login.LabelPassword, u"密码："},
        {s.TextEditor.TextStr, u"文本"},
    });
    const MouseKindNames expectedKinds = {u"鼠标左键单击", u"鼠标左键双击", u"鼠标右键单击", u"鼠标右键双击",
                                          u"鼠标移动"};
    EXPECT_EQ(s.Shared.MouseKindNames, expectedKinds);
}

TEST(LanguageStringsTest, CompositionFollowsTheTableTexts) {
    // The first key is all lower case and still reaches MnNewFolder, so keys are matched
    // regardless of case; in the source each "\\" is a single backslash in the key.
    const LanguageStrings s =
        ComputeLanguageStrings(StringTable::Parse(u"menu\\new_folder=Dossier\n"
                                                  u"Menu\\New_Text\\Other_Key=Autre touche\n"
                                                  u"Menu\\Export\\Export_All=Tout exporter\n"
                                                  u"Menu\\Help\\Check_for_Update=Mise a jour\n"
                                                  u"Public\\Name=\n"
                                                  u"Public\\Login=Connexion\n"
                                                  u"Public\\HomePage=Site\n"));
    // Dots are added to Dossier and Autre touche but not to Tout exporter or Mise a jour; an empty
    // Name value leaves Name_Str empty and the label ":" rather than falling back to English;
    // MnNewText has no entry and keeps its English default.
    ExpectTexts({
        {s.MainWindow.MnNewFolder, u"Dossier..."},
        {s.LabelMenu.MnNewFolder1, u"Dossier..."},
        {s.NewFolder.Caption, u"Dossier"},
        {s.TextEditor.BtnOtherKey, u"Autre touche..."},
        {s.Key.Caption, u"Autre touche"},
        {s.MainWindow.MnExportAll, u"Tout exporter"},
        {s.MainWindow.MnCheckForUpdate, u"Mise a jour"},
        {s.Rename.LabelName, u":"},
        {s.Shared.Name_Str, u""},
        {s.Login.Caption, u"Connexion - Norvane"},
        {s.MainWindow.MnHomePage, u"Site(https://norvane.example/)"},
        {s.MainWindow.MnNewText, u"New Text..."},
    });
}

}  // namespace
}  // namespace norvane
