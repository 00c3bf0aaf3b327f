// The main window's menus and the commands behind them: the main menu of the title bar's menu button, the tray
// menu, the closing rules of the menu window, and the settings commands (skin, password, show/hide, exit).
#include <utility>

#include "app/main/TFmMain.h"
#include "app/main/TFmSkinColor.h"
#include "app/security/TFmChangePswd.h"
#include "core/ProductInfo.h"
#include "core/ShortCut.h"
#include "core/StartWithWindows.h"
#include "core/StringTable.h"
#include "kit/ErrorBox.h"
#include "kit/PointerTracker.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32LocationServices.h"
#include "platform/win32/Win32RunEntryStore.h"

namespace norvane {

// The trees are built once, with every entry in its place; openers set the states that change.
void TFmMain::BuildMenus() {
    // Each entry's name is its key for Entry, and a command found in two trees has a different
    // name in each (MnShowFolder1 here, MnShowFolder in the label menu), so each tree's check mark
    // is set on its own.
    PMenuMain = std::make_unique<MenuItem>();
    MenuItem& main = *PMenuMain;
    main.Add(u"New Folder...", "MnNewFolder", [this] { MnNewFolderClick(); });
    main.Add(u"New Text...", "MnNewText", [this] { MnNewTextClick(); });
    main.AddLine();
    MenuItem& exportMenu = main.Add(u"Export", "MnExport");
    exportMenu.Add(u"Export All...", "MnExportAll", [this] { MnExportAllClick(); });
    exportMenu.Add(u"Export the Current Folder...", "MnExportFolder", [this] { MnExportFolderClick(); });
    main.Add(u"Import...", "MnImport", [this] { MnImportClick(); });
    main.AddLine();
    MenuItem& settings = main.Add(u"Settings", "MnSettings");
    settings.Add(u"Show Folder", "MnShowFolder1", [this] { MnShowFolderClick(); });
    settings.AddLine();
    settings.Add(u"Enable Shortcut Keys", "MnEnableShortcutKeys1", [this] { MnEnableShortcutKeysClick(); });
    settings.Add(u"Select Shortcut Keys...", "MnSelectShortcutKey1", [this] { MnSelectShortcutKey1Click(); });
    settings.AddLine();
    settings.Add(u"Auto Hide to Top", "MnAutoHideToTop", [this] { MnAutoHideToTopClick(); });
    settings.Add(u"Show/Hide Hotkey...", "MnShowHideHotkey", [this] { MnShowHideHotkeyClick(); });
    settings.Add(u"Start with Windows", "MnStartWithWindows", [this] { MnStartWithWindowsClick(); });
    // Named in both languages, so that a reader of either finds it; the languages are named in their own.
    MenuItem& language = settings.Add(u"语言 / Language", "MnLanguage");
    // Neither language entry nor the language submenu is in ApplyMenuStrings' tables, so these
    // captions stay as built whatever language is chosen.
    language.Add(u"中文", "MnChinese", [this] { MnLanguageClick(kChineseLanguageName); });
    language.Add(u"English", "MnEnglish", [this] { MnLanguageClick(kEnglishLanguageName); });
    settings.AddLine();
    settings.Add(u"Open the Data File Location...", "MnOpenTheDataFileLocation",
                 [this] { MnOpenTheDataFileLocationClick(); });
    settings.Add(u"Change Password...", "MnChangePassword", [this] { MnChangePasswordClick(); });
    settings.Add(u"Skin Color...", "MnSkinColor", [this] { MnSkinColorClick(); });
    main.Add(u"Show/Hide", "MnShowHide", [this] { MnShowHideClick(); });
    main.AddLine();
    MenuItem& help = main.Add(u"Help", "MnHelp");
    help.Add(u"Help", "MnHelp1", [this] { MnHelp1Click(); });
    help.Add(u"Demo", "MnDemo", [this] { MnDemoClick(); });
    help.AddLine();
    help.Add(u"About", "MnAbout", [this] { MnAboutClick(); });
    help.Add(u"Check for Update", "MnCheckForUpdate", [this] { MnCheckForUpdateClick(); });
    help.AddLine();
    help.Add(u"Home Page", "MnHomePage", [this] { MnHomePageClick(); });
    help.Add(u"Email", "MnEmail", [this] { MnEmailClick(); });
    // The contact captions are also left out of ApplyMenuStrings and keep these values.
    help.Add(std::u16string(kWeixinContact.Caption), "MnWeixin", [this] { MnWeixinClick(); });
    help.Add(std::u16string(kQQContact.Caption), "MnQQ", [this] { MnQQClick(); });
    main.AddLine();
    main.Add(u"Exit", "MnExit", [this] { MnExitClick(); });

    // The tray menu holds only Exit; TrayIconRightUp opens it above the pointer.
    PMenuTray = std::make_unique<MenuItem>();
    PMenuTray->Add(u"Exit", "MnExitTray", [this] { MnExitClick(); });

    // The label menu is opened by FlowPanelTextMouseUp, which sets the enabled and checked states
    // for the label or empty area that was right-clicked.
    PMenu2 = std::make_unique<MenuItem>();
    MenuItem& labels = *PMenu2;
    labels.Add(u"New Folder...", "MnNewFolder1", [this] { MnNewFolderClick(); });
    labels.Add(u"New Text...", "MnNewText1", [this] { MnNewTextClick(); });
    labels.AddLine();
    labels.Add(u"Show Folder", "MnShowFolder", [this] { MnShowFolderClick(); });
    labels.Add(u"List Width...", "MnListWidth", [this] { MnListWidthClick(); });
    labels.AddLine();
    labels.Add(u"Enable Shortcut Keys", "MnEnableShortcutKeys", [this] { MnEnableShortcutKeysClick(); });
    labels.Add(u"Select Shortcut Keys...", "MnSelectShortcutKeys", [this] { MnSelectShortcutKey1Click(); });
    labels.AddLine();
    labels.Add(u"Rename...", "MnRename", [this] { MnRenameClick(); });
    labels.Add(u"Edit...", "MnEdit", [this] { MnEditClick(); });
    labels.AddLine();
    labels.Add(u"Delete", "MnDelete", [this] { MnDeleteClick(); });
    labels.Add(u"Delete All", "MnDeleteAll", [this] { MnDeleteAllClick(); });
}

// An unknown name throws std::logic_error, so a misspelled or missing entry fails at its first
// lookup instead of silently changing nothing.
MenuItem& TFmMain::Entry(MenuItem& menu, std::string_view name) {
    MenuItem* item = menu.FindByName(name);
    if (item == nullptr) {
        throw std::logic_error("no menu entry " + std::string(name));
    }
    return *item;
}

void TFmMain::ApplyMenuStrings(const LanguageStrings& strings) {
    const MainWindowStrings& m = strings.MainWindow;
    // Name and caption pairs: the caption is read through a pointer into the current strings and
    // copied into the entry by the loop below.
    const std::pair<const char*, const std::u16string*> mainTexts[] = {
        {"MnNewFolder", &m.MnNewFolder},
        {"MnNewText", &m.MnNewText},
        {"MnExport", &m.MnExport},
        {"MnExportAll", &m.MnExportAll},
        {"MnExportFolder", &m.MnExportFolder},
        {"MnImport", &m.MnImport},
        {"MnSettings", &m.MnSettings},
        {"MnShowFolder1", &m.MnShowFolder1},
        {"MnEnableShortcutKeys1", &m.MnEnableShortcutKeys1},
        {"MnSelectShortcutKey1", &m.MnSelectShortcutKey1},
        {"MnAutoHideToTop", &m.MnAutoHideToTop},
        {"MnShowHideHotkey", &m.MnShowHideHotkey},
        {"MnStartWithWindows", &m.MnStartWithWindows},
        {"MnOpenTheDataFileLocation", &m.MnOpenTheDataFileLocation},
        {"MnChangePassword", &m.MnChangePassword},
        {"MnSkinColor", &m.MnSkinColor},
        {"MnShowHide", &m.MnShowHide},
        {"MnHelp", &m.MnHelp},
        {"MnHelp1", &m.MnHelp1},
        {"MnDemo", &m.MnDemo},
        {"MnAbout", &m.MnAbout},
        {"MnCheckForUpdate", &m.MnCheckForUpdate},
        {"MnHomePage", &m.MnHomePage},
        {"MnEmail", &m.MnEmail},
        {"MnExit", &m.MnExit},
    };
    for (const auto& [name, text] : mainTexts) {
        Entry(*PMenuMain, name).Caption = *text;
    }
    // The tray's Exit has its own string, apart from the main menu's MnExit.
    Entry(*PMenuTray, "MnExitTray").Caption = m.MnExitTray;
    const LabelMenuStrings& l = strings.LabelMenu;
    const std::pair<const char*, const std::u16string*> labelTexts[] = {
        {"MnNewFolder1", &l.MnNewFolder1},
        {"MnNewText1", &l.MnNewText1},
        {"MnShowFolder", &l.MnShowFolder},
        {"MnListWidth", &l.MnListWidth},
        {"MnEnableShortcutKeys", &l.MnEnableShortcutKeys},
        {"MnSelectShortcutKeys", &l.MnSelectShortcutKeys},
        {"MnRename", &l.MnRename},
        {"MnEdit", &l.MnEdit},
        {"MnDelete", &l.MnDelete},
        {"MnDeleteAll", &l.MnDeleteAll},
    };
    for (const auto& [name, text] : labelTexts) {
        Entry(*PMenu2, name).Caption = *text;
    }
}

// Hiding the menu window, for any reason, also stops the poll that OpenMenu starts.
void TFmMain::CreateMenuWindow() {
    FmMenu = std::make_unique<TFmMenu>(startupDpi_);
    FmMenu->SetOnHide([this] { TimerMenu->Stop(); });
    TimerMenu = std::make_unique<kit::Timer>([this] { TimerMenuTimer(); });
    // The filter hands each retrieved message to ApplicationEvents1Message, and it always returns
    // false.
    messageFilter_ = kit::MessageLoop::AddFilter([this](MSG& message) {
        ApplicationEvents1Message(message);
        return false;
    });
}

// The poll starts before the popup, so a press outside the menu can close it from the first tick.
void TFmMain::OpenMenu(MenuItem& menu, POINT pt) {
    TimerMenu->StartPeriodic(10);
    FmMenu->Popup(menu, pt);
}

// The entries' states are refreshed on every opening; those that need a selected folder are
// enabled only when there is one.
void TFmMain::ImageMenuClick() {
    Entry(*PMenuMain, "MnChangePassword").Visible = true;
    RefreshShowHideHotkey();
    const Settings& settings = session_.CurrentSettings();
    Entry(*PMenuMain, "MnShowHide").ShortCut = TextToShortCut(settings.ShowHideHotkey);
    const RECT button = PanelButton->ToPixels(ImageMenu->Bounds());
    // The menu's corner sits one pixel below the menu button's bottom-left corner. For example,
    // button bounds with left 4 and bottom 30 give (4, 31) in the panel, then screen coordinates.
    POINT pt{button.left, button.bottom + 1};
    ClientToScreen(PanelButton->Handle(), &pt);
    Entry(*PMenuMain, "MnNewText").Enabled = session_.SelectedMenu() != nullptr;
    Entry(*PMenuMain, "MnExportFolder").Enabled = session_.SelectedMenu() != nullptr;
    OpenMenu(*PMenuMain, pt);
    // The Settings submenu is built when the pointer rests on it, so these marks show there.
    Entry(*PMenuMain, "MnShowFolder1").Checked = settings.ShowFolder;
    Entry(*PMenuMain, "MnEnableShortcutKeys1").Checked = settings.EnableHotkey;
    Entry(*PMenuMain, "MnAutoHideToTop").Checked = settings.AutoHide;
    // Whether the program starts with Windows is read from the run entry each time, not from the
    // settings.
    Win32RunEntryStore runEntry;
    Entry(*PMenuMain, "MnStartWithWindows").Checked = StartsWithWindows(runEntry, Utf16(ExecutablePath().wstring()));
    const bool english = !UsesBuiltInTable(applier_.CurrentLanguageName());
    Entry(*PMenuMain, "MnChinese").Checked = !english;
    Entry(*PMenuMain, "MnEnglish").Checked = english;
}

void TFmMain::TrayIconRightUp() {
    POINT pt{};
    GetCursorPos(&pt);
    // The row height of the latest load (24 before the first), so the menu opens above the pointer.
    pt.y -= FmMenu->Metrics().MenuRowHeight + 6;
    OpenMenu(*PMenuTray, pt);
}

void TFmMain::TimerMenuTimer() {
    // The buttons' state right now, wherever they were pressed: GetKeyState would only see presses that reached this
    // thread, and a press in another program must close the menu too.
    if (!kit::IsLogicalButtonDown(kit::MouseButton::Primary) &&
        !kit::IsLogicalButtonDown(kit::MouseButton::Secondary)) {
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    // A press while the pointer is on the menu window leaves the menu open and the poll running.
    if (!TFmMenu::IsMenuWindowAt(cursor, FmMenu->Marker())) {
        // A press on an enabled window of this program is still to come as a message; the filter then learns
        // that this press closed the menu.
        const HWND under = WindowFromPoint(cursor);
        // A press on another program, or on a window disabled behind a modal dialog, brings no
        // press message here, so the flag stays false for it.
        menuClosedBeforePress_ = under != nullptr && GetWindowThreadProcessId(under, nullptr) == GetCurrentThreadId() &&
                                 IsWindowEnabled(GetAncestor(under, GA_ROOT));
        TimerMenu->Stop();
        FmMenu->Hide();
    }
}

void TFmMain::ApplicationEvents1Message(const MSG& message) {
    // Every message feeds auto-hide; only left and right presses go on to the menu logic.
    AutoHidePointerMoved(message);
    if (message.message != WM_LBUTTONDOWN && message.message != WM_RBUTTONDOWN) {
        return;
    }
    if (FmMenu == nullptr) {
        return;
    }
    // Every press says afresh whether it closed a menu; the click that follows reads it.
    pressClosedMenu_ = std::exchange(menuClosedBeforePress_, false);
    POINT cursor{};
    GetCursorPos(&cursor);
    // A press on the menu window itself keeps the flag as the poll left it and does not hide the
    // menu.
    if (TFmMenu::IsMenuWindowAt(cursor, FmMenu->Marker())) {
        return;
    }
    // The poll may not have seen this press yet; if the menu is still up, the press closes it here
    // and records that for the click.
    if (FmMenu->IsVisible()) {
        FmMenu->Hide();
        TimerMenu->Stop();
        pressClosedMenu_ = true;
    }
}

void TFmMain::MnShowHideClick() {
    // The window is hidden, not minimised, so the next ShowHideCycle finds it Hidden and shows and
    // restores it.
    ShowWindow(Handle(), SW_HIDE);
}

void TFmMain::MnExitClick() {
    // The close is posted rather than done in place, so it runs after this menu command has
    // returned.
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

void TFmMain::MnSkinColorClick() {
    // The callback applies each skin as it is chosen in the dialog; the settings are written only
    // when the dialog returns true.
    const bool ok = RunSkinColorDialog(
        Handle(), static_cast<SkinColorValue>(session_.CurrentSettings().SkinColor),
        [this](SkinColorValue key) { ApplySkin(key); }, applier_.Strings());
    if (ok) {
        WriteSettingsFile();
    }
}

void TFmMain::MnStartWithWindowsClick() {
    Win32RunEntryStore runEntry;
    // The toggle's result is the new state, which becomes the entry's check mark.
    Entry(*PMenuMain, "MnStartWithWindows").Checked =
        ToggleStartWithWindows(runEntry, Utf16(ExecutablePath().wstring()));
}

// The choice reaches the file at once and every window at once: the main window and its menus now, dialogs as
// they are created.
void TFmMain::MnLanguageClick(std::u16string_view language) {
    // The session stores the choice before the applier applies it, and the marks are then set from
    // the applier's current name, so they show the language that took effect.
    session_.SetLanguage(std::u16string(language));
    applier_.ApplyLanguage();
    const bool english = !UsesBuiltInTable(applier_.CurrentLanguageName());
    Entry(*PMenuMain, "MnChinese").Checked = !english;
    Entry(*PMenuMain, "MnEnglish").Checked = english;
}

void TFmMain::MnChangePasswordClick() {
    TFmChangePswd dialog(Handle(), session_.Password());
    dialog.ApplyStrings(applier_.Strings());
    // A cancelled dialog leaves the password and the library as they were.
    if (dialog.ShowModal() != kit::ModalResult::Ok) {
        return;
    }
    // The string passed here is the message for a data folder that is not available; the outcome
    // itself comes from ChangePassword.
    PresentSave(session_.ChangePassword(dialog.NewPassword()),
                applier_.Strings().ChangePassword.The_data_folder_is_not_available_the_password_was_not_changed_Str);
}

void TFmMain::WriteSettingsFile() {
    // On the way out the close writes them, once, with what the command changed.
    if (closePending_) {
        return;
    }
    // The window's present geometry and DPI are written together with the settings.
    session_.WriteSettingsFile(PresentGeometry(), currentDpi_);
}

}  // namespace norvane
