// The built-in strings as data. The texts are Norvane's own wording and must stay exactly as they are; an English
// default answers whenever a table lacks its key.
#include "core/BuiltInStrings.h"

#include <array>
#include <string>

namespace norvane {
namespace {

// std::to_array takes its length from the list, so entries can be added without a size. Every view
// points at a string literal, so the views stay valid for the whole program. Literals split over
// several lines are joined by the compiler into one text per field. The two data-file messages
// carry one %s in both languages, so either text takes the same argument.
constexpr std::array kBuiltInStrings = std::to_array<BuiltInString>({
    // Shared words and messages.
    {u"Public\\My_Texts", u"My Texts", u"我的文本"},
    {u"Public\\Information", u"Information", u"信息"},
    {u"Public\\Ok", u"Ok", u"确定"},
    {u"Public\\Cancel", u"Cancel", u"取消"},
    {u"Public\\Default", u"Default", u"默认"},
    {u"Public\\Close", u"Close", u"关闭"},
    {u"Public\\Help", u"Help", u"帮助"},
    {u"Public\\Edit", u"Edit", u"编辑"},
    {u"Public\\Move_Up", u"Move Up", u"上移"},
    {u"Public\\Move_Down", u"Move Down", u"下移"},
    {u"Public\\Delete", u"Delete", u"删除"},
    {u"Public\\Delete_All", u"Delete All", u"全部删除"},
    {u"Public\\Name", u"Name", u"名称"},
    {u"Public\\None", u"None", u"无"},
    {u"Public\\HomePage", u"Home Page", u"主页"},
    {u"Public\\Email", u"Email", u"邮箱"},
    {u"Public\\Confirm", u"Confirm", u"确认"},
    {u"Public\\Show_Password", u"Show Password", u"显示密码"},
    {u"Public\\Exit", u"Exit", u"退出"},
    {u"Public\\Menu", u"Menu", u"菜单"},
    {u"Public\\Minimize", u"Minimize", u"最小化"},
    {u"Public\\Maximize", u"Maximize", u"最大化"},
    {u"Public\\Restore", u"Restore", u"还原"},
    {u"Public\\Public\\Minimize_to_Tray", u"Minimize to Tray", u"最小化到托盘"},
    {u"Public\\Show_Folder", u"Show Folder", u"显示文件夹"},
    {u"Public\\Show_Hide", u"Show/Hide", u"显示/隐藏"},
    {u"Public\\Enable_Shortcut_Keys", u"Enable Shortcut Keys", u"启用快捷键"},
    {u"Public\\Select_Shortcut_Keys", u"Select Shortcut Keys", u"选择快捷键"},
    {u"Public\\Incorrect_file_format", u"Incorrect file format.", u"不正确的文件格式。"},
    {u"Public\\Waiting_Time", u"Waiting Time(msec):", u"等待时间(毫秒):"},
    {u"Public\\The_text_cannot_be_empty", u"The text cannot be empty.", u"文本不能为空。"},
    {u"Public\\The_name_cannot_be_empty", u"The name cannot be empty.", u"名称不能为空。"},
    {u"Public\\The_name_already_exists", u"The name already exists.", u"名称已经存在。"},
    {u"Public\\The_data_folder_is_not_available", u"The data folder is not available.", u"数据文件夹不可用。"},
    {u"Public\\The_data_folder_is_not_available_the_library_was_not_saved",
     u"The data folder is not available; the library was not saved.", u"数据文件夹不可用；文本库没有保存。"},
    {u"Public\\Could_not_open_the_data_file_a_copy_was_kept_at",
     u"Norvane could not open its data file. A copy was kept at %s.",
     u"Norvane 无法打开它的数据文件。已在 %s 保留了一份副本。"},
    {u"Public\\Could_not_open_the_data_file_nor_keep_a_copy",
     u"Norvane could not open its data file, and could not keep a copy of it: %s",
     u"Norvane 无法打开它的数据文件，也无法保留它的副本：%s"},
    {u"Public\\The_data_file_is_too_short", u"The data file is too short to hold its header.",
     u"数据文件太短，容纳不下它的文件头。"},
    {u"Public\\The_data_file_is_not_a_Norvane_data_file", u"The data file is not a Norvane data file.",
     u"数据文件不是 Norvane 的数据文件。"},
    {u"Public\\The_library_was_not_saved_the_data_file_has_no_copy",
     u"The library was not saved: Norvane could not open its data file nor keep a copy of it, so it saves nothing "
     u"over that file. Move the file elsewhere and start Norvane again.",
     u"文本库没有保存：Norvane "
     u"无法打开它的数据文件，也无法保留它的副本，因此不会覆盖该文件。请把该文件移到别处，然后重新启动 "
     u"Norvane。"},
    {u"Public\\No_backup_was_kept", u"The Backups folder could not be created; the library was saved without a backup.",
     u"无法创建 Backups 文件夹；文本库已保存，但没有保留备份。"},
    {u"Public\\The_export_file_holds_the_texts_without_the_password",
     u"The export file holds the texts without the password: anyone who has the file can read them.",
     u"导出文件中的文本不受密码保护：任何拿到该文件的人都能读到它们。"},
    {u"Public\\The_export_cannot_replace_the_library_or_the_settings",
     u"The export cannot replace the library or the settings file. Choose another file name.",
     u"导出文件不能替换文本库或设置文件。请选择其他文件名。"},
    // Text editor and step dialogs.
    {u"Menu\\New_Text\\Text", u"Text", u"文本"},
    {u"Menu\\New_Text\\Keystroke", u"Keystroke", u"按键"},
    {u"Menu\\New_Text\\Mouse", u"Mouse", u"鼠标"},
    {u"Menu\\New_Text\\Index", u"Index", u"顺序"},
    {u"Menu\\New_Text\\Category", u"Category", u"类别"},
    {u"Menu\\New_Text\\Content", u"Content", u"内容"},
    {u"Menu\\New_Text\\Add_Text", u"Add Text", u"添加文本"},
    {u"Menu\\New_Text\\Word_Wrap", u"Word Wrap", u"自动换行"},
    {u"Menu\\New_Text\\Add_Tab_Key", u"Add Tab Key", u"添加<Tab>按键"},
    {u"Menu\\New_Text\\Add_Enter_Key", u"Add Enter Key", u"添加<Enter>按键"},
    {u"Menu\\New_Text\\Other_Key", u"Other Key", u"其它键"},
    {u"Menu\\New_Text\\Position", u"Position", u"位置"},
    {u"Menu\\New_Text\\Add_Mouse", u"Add Mouse", u"添加鼠标"},
    {u"Menu\\New_Text\\Discard_the_changes", u"Discard the changes to this text?", u"放弃对这个文本的修改吗？"},
    {u"Menu\\New_Text\\Move_mouse_to_the_specified_position", u"Step 1: Move mouse to the specified position.",
     u"第1步: 移动鼠标到指定位置。"},
    {u"Menu\\New_Text\\Press_Enter_key_to_get_mouse_postion", u"Step 2: Press <Enter> key to get mouse postion.",
     u"第2步: 按<回车>键获取鼠标位置。"},
    {u"Menu\\New_Text\\The_Enter_key_cannot_be_watched",
     u"The Enter key cannot be watched at the moment, so no mouse position can be captured.",
     u"目前无法监视<回车>键，因此无法获取鼠标位置。"},
    {u"Public\\Left_Click", u"Left Click", u"鼠标左键单击"},
    {u"Public\\Right_Click", u"Right Click", u"鼠标右键单击"},
    {u"Public\\Left_Double_Click", u"Left Double Click", u"鼠标左键双击"},
    {u"Public\\Right_Double_Click", u"Right Double Click", u"鼠标右键双击"},
    {u"Public\\Mouse_Move", u"Mouse Move", u"鼠标移动"},
    // Login.
    {u"Public\\Login", u"Login", u"登录"},
    {u"Public\\Password", u"Password:", u"密码："},
    {u"Public\\The_password_is_incorrect", u"The password is incorrect.", u"密码错误。"},
    // Menus and the dialogs they open.
    {u"Menu\\New_Folder", u"New Folder", u"新建文件夹"},
    {u"Menu\\New_Text", u"New Text", u"新建文本信息"},
    {u"Menu\\Export", u"Export", u"导出"},
    {u"Menu\\Export\\Export_All", u"Export All...", u"导出全部..."},
    {u"Menu\\Export\\Export_the_Current_Folder", u"Export the Current Folder...", u"导出当前文件夹..."},
    {u"Menu\\Import", u"Import", u"导入"},
    {u"Menu\\Settings", u"Settings", u"设置"},
    {u"Menu\\Settings\\Select_Shortcut_Keys\\Select_All", u"Select All", u"全部选择"},
    {u"Menu\\Settings\\Select_Shortcut_Keys\\Unselect_All", u"Unselect All", u"全部不选"},
    {u"Menu\\Settings\\Auto_Hide_to_Top", u"Auto Hide to Top", u"自动隐藏到顶部"},
    {u"Menu\\Settings\\Show_Hide_Hotkey", u"Show/Hide Hotkey", u"显示/隐藏热键"},
    {u"Menu\\Settings\\Start_with_Windows", u"Start with Windows", u"开机启动"},
    {u"Menu\\Settings\\Open_the_Data_File_Location", u"Open the Data File Location...", u"打开数据文件位置..."},
    {u"Menu\\Settings\\Change_Password", u"Change Password", u"更改密码"},
    {u"Menu\\Settings\\Change_Password\\Current_Password", u"Current Password:", u"当前密码："},
    {u"Menu\\Settings\\Change_Password\\New_Password", u"New Password:", u"新密码："},
    {u"Menu\\Settings\\Change_Password\\Confirm_New_Password", u"Confirm New Password:", u"确认新密码："},
    {u"Menu\\Settings\\Change_Password\\The_current_password_is_incorrect", u"The current password is incorrect.",
     u"当前密码不正确。"},
    {u"Menu\\Settings\\Change_Password\\The_new_password_and_confirm_new_password_do_not_match",
     u"The new password and confirm new password do not match.", u"新密码和确认新密码不匹配。"},
    {u"Menu\\Settings\\Change_Password\\Are_you_sure_you_want_to_change_your_password",
     u"Are you sure you want to change your password? If yes, please remember this new password, once you forget the "
     u"password, you will not be able to retrieve your data.",
     u"您确认要更改密码吗？ 如果是，请记住这个新密码，一旦忘记密码，您将无法找回您的数据。"},
    {u"Menu\\Settings\\Change_Password\\The_data_folder_is_not_available_the_password_was_not_changed",
     u"The data folder is not available; the password was not changed.", u"数据文件夹不可用；密码没有更改。"},
    {u"Menu\\Settings\\Skin_Color", u"Skin Color", u"皮肤颜色"},
    {u"Menu\\Help\\Demo", u"Demo", u"演示"},
    {u"Menu\\Help\\Demo\\Paste_multiple_texts_demo", u"Paste multiple texts demo", u"粘贴多个文本演示"},
    {u"Menu\\Help\\Demo\\Paste_Single_text_demo", u"Paste Single text demo", u"粘贴单个文本演示"},
    {u"Menu\\Help\\Demo\\Time", u"Time(Seconds):", u"时间(秒):"},
    {u"Menu\\Help\\About", u"About", u"关于"},
    {u"Menu\\Help\\About\\Version", u"Version", u"版本"},
    {u"Menu\\Help\\Check_for_Update", u"Check for Update", u"检查更新"},
    {u"Menu\\Help\\Check_for_Update\\A_new_version_is_available",
     u"A new version is available.Do you want to download and install the newer version?",
     u"软件有升级更新，您是否要下载和安装新的版本？"},
    {u"Menu\\Help\\Check_for_Update\\No_new_version_is_available", u"No new version is available.",
     u"软件没有升级更新。"},
    {u"Menu\\Help\\The_number_has_been_copied_to_the_clipboard", u"The number has been copied to the clipboard.",
     u"号码已复制到剪贴板。"},
    {u"PopupMenu\\List_Width", u"List Width", u"列宽"},
    {u"PopupMenu\\List_Width\\Pixels", u"Pixels", u"像素"},
    {u"PopupMenu\\Rename", u"Rename", u"重命名"},
    {u"PopupMenu\\Delete\\Confirm_Delete", u"Confirm Delete", u"确认删除"},
    {u"PopupMenu\\Delete\\Are_you_sure_you_want_to_delete_this_folder", u"Are you sure you want to delete this folder?",
     u"您确认要删除这个文件夹吗？"},
    {u"PopupMenu\\Delete\\Are_you_sure_you_want_to_delete_this_text", u"Are you sure you want to delete this text?",
     u"您确认要删除这个文本信息吗？"},
    {u"PopupMenu\\Delete\\Are_you_sure_you_want_to_delete_all_texts_in_current_folder",
     u"Are you sure you want to delete all texts in current folder?", u"您确认要删除当前文件夹里所有文本信息吗？"},
    {u"DefaultLibrary\\My_Program", u"My Program", u"我的程序"},
    {u"DefaultLibrary\\Website", u"Website", u"网站"},
    {u"DefaultLibrary\\Email", u"Email", u"邮箱"},
    {u"DefaultLibrary\\Introduction", u"Introduction", u"简介"},
    {u"DefaultLibrary\\Multiple_Texts", u"Multiple Texts", u"多个文本信息"},
});

}  // namespace

// The vector is built once, on the first call, from the constexpr array and in its order. The
// static's initialisation is thread-safe under C++11 rules, and the returned reference stays valid
// until the program ends.
const std::vector<BuiltInString>& BuiltInStrings() {
    static const std::vector<BuiltInString> strings(kBuiltInStrings.begin(), kBuiltInStrings.end());
    return strings;
}

// A new table is built on each call. Each line uses BuiltInText, not EnglishDefault, so the table
// holds the built-in texts. For example, the entry {Public\Ok, Ok, 确定} becomes the line
// Public\Ok=确定.
StringTable BuiltInTable() {
    std::vector<std::u16string> lines;
    // One line per entry, so the vector never reallocates while it fills.
    lines.reserve(kBuiltInStrings.size());
    for (const BuiltInString& entry : kBuiltInStrings) {
        // Converting the key to a std::u16string first gives operator+ a string to append the "="
        // and the text to.
        lines.push_back(std::u16string(entry.Key) + u"=" + std::u16string(entry.BuiltInText));
    }
    return StringTable::FromLines(lines);
}

}  // namespace norvane
