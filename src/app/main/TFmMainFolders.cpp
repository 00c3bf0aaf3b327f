// The main window's folder column and text area, their labels' clicks and drops, the label menu, the list width
// command, and the global hotkeys: the pressed hotkey and the commands that switch or choose them, forwarded to the
// session, which binds them to the selected folder's texts.
#include <utility>

#include "app/main/TFmListWidth.h"
#include "app/main/TFmMain.h"
#include "app/main/TFmShortcutKey.h"
#include "app/main/TFmShowHideWndHotkey.h"
#include "core/Dpi.h"
#include "core/Hotkeys.h"
#include "core/LabelMenu.h"
#include "core/TrayCycle.h"
#include "kit/Geometry.h"

namespace norvane {

void TFmMain::CreateListAreas() {
    PanelFolderClient = &PanelFolderBorder->Add<FolderColumn>();
    PanelTextClient = &PanelTextBorder->Add<TextArea>();
    Splitter1 = &PanelData->Add<FolderSplitter>();
    PanelFolderClient->OnFolderClick = [this](std::size_t index) { FolderLabelClick(index); };
    PanelFolderClient->OnFolderDrop = [this](DataItem& folder, std::size_t, std::size_t to) { FolderDrop(folder, to); };
    PanelFolderClient->OnTextToFolderDrop = [this](DataItem& text, DataItem& folder) {
        TextToFolderDrop(text, folder);
    };
    PanelTextClient->OnTextClick = [this](DataItem& text) { TextLabelClick(text); };
    PanelTextClient->OnTextDrop = [this](DataItem& text, std::size_t, std::size_t to) { TextDrop(text, to); };
    for (LabelArea* area : {static_cast<LabelArea*>(PanelFolderClient), static_cast<LabelArea*>(PanelTextClient)}) {
        area->MenuVisible = [this] { return FmMenu != nullptr && FmMenu->IsVisible(); };
        area->OnRightButtonUp = [this, area](DataItem* node, POINT screen) {
            FlowPanelTextMouseUp(*area, node, screen);
        };
        area->SetSkin(&skin_);
    }
    Splitter1->FolderWidth = [this] { return FolderWidthPixels(); };
    Splitter1->OnFolderWidthChanged = [this](int width) {
        folderWidth_ = UnitsFromPixels(width, currentDpi_);
        Layout();
    };
}

void TFmMain::ApplyShowFolder() {
    const int show = session_.CurrentSettings().ShowFolder ? SW_SHOWNOACTIVATE : SW_HIDE;
    ShowWindow(PanelFolderBorder->Handle(), show);
    ShowWindow(Splitter1->Handle(), show);
    Layout();
}

void TFmMain::InitMenuDataToFlowPanelFolder() {
    PanelFolderClient->SetFolders(&session_.Library());
}

// A cleared label's click selects the folder again, which binds its hotkeys anew.
void TFmMain::SelectCurrentFolder() {
    const std::optional<std::size_t> index = session_.ClampSelectedIndex();
    if (!index) {
        return;
    }
    PanelFolderClient->ClearSelected(*index);
    PanelFolderClient->Click(*index);
}

void TFmMain::FolderLabelClick(std::size_t index) {
    if (!PanelFolderClient->Label(index).Selected) {
        // The labels go before their hotkeys: a text that has lost its label never keeps a combination.
        PanelTextClient->SetFolder(nullptr);
        session_.SelectFolder(index);
        PanelTextClient->SetFolder(session_.SelectedMenu());
    }
    PanelFolderClient->Select(index);
}

void TFmMain::TextLabelClick(DataItem& text) {
    hints_->TextLabelClicked();
    // The filter hides the menu on the press, before this click comes: the press is remembered.
    if (std::exchange(pressClosedMenu_, false) || FmMenu->IsVisible()) {
        FmMenu->Hide();
        return;
    }
    ApplyAutoHide(autoHide_.LabelClick(AutoHideFrameNow()));
    session_.PlayText(text);
}

void TFmMain::TextDrop(DataItem& text, std::size_t to) {
    PresentLibrarySave(session_.MoveText(text, to));
}

void TFmMain::FolderDrop(DataItem& folder, std::size_t to) {
    PresentLibrarySave(session_.MoveFolder(folder, to));
}

void TFmMain::TextToFolderDrop(DataItem& text, DataItem& folder) {
    const SaveResult saved = session_.MoveTextToFolder(text, folder);
    // The text's label has left the area: the remaining labels close up and the bar follows.
    PanelTextClient->LayOutAgain();
    PresentLibrarySave(saved);
}

void TFmMain::FlowPanelTextMouseUp(LabelArea& area, DataItem* node, POINT screen) {
    const bool inTextArea = area.Kind() == LabelKind::Text;
    LabelClick click = inTextArea ? LabelClick::EmptyTextArea : LabelClick::EmptyFolderColumn;
    if (node != nullptr) {
        click = inTextArea ? LabelClick::TextLabel : LabelClick::FolderLabel;
    }
    const Settings& settings = session_.CurrentSettings();
    const DataItem* selectedMenu = session_.SelectedMenu();
    const LabelMenuStates states =
        DecideLabelMenu(click, selectedMenu != nullptr, selectedMenu != nullptr ? selectedMenu->Count() : 0,
                        session_.Library().Count());
    MenuItem& menu = *PMenu2;
    Entry(menu, "MnNewFolder1").Enabled = true;
    Entry(menu, "MnNewText1").Enabled = states.NewText;
    Entry(menu, "MnShowFolder").Enabled = true;
    Entry(menu, "MnShowFolder").Checked = settings.ShowFolder;
    Entry(menu, "MnListWidth").Enabled = states.ListWidth;
    Entry(menu, "MnEnableShortcutKeys").Enabled = true;
    Entry(menu, "MnEnableShortcutKeys").Checked = settings.EnableHotkey;
    Entry(menu, "MnSelectShortcutKeys").Enabled = true;
    Entry(menu, "MnRename").Enabled = states.Rename;
    Entry(menu, "MnEdit").Enabled = states.Edit;
    Entry(menu, "MnDelete").Enabled = states.Delete;
    Entry(menu, "MnDeleteAll").Enabled = states.DeleteAll;
    // Rename, Edit and Delete act on this node; the commands look it up again after their dialogs.
    popupNode_ = node;
    OpenMenu(menu, screen);
}

void TFmMain::MnShowFolderClick() {
    Entry(*PMenu2, "MnShowFolder").Checked = session_.ToggleShowFolder();
    ApplyShowFolder();
    WriteSettingsFile();
}

// The folder is kept across the dialog as a node and found in the library again afterwards; its label is found
// from there, as labels may have been rebuilt meanwhile.
void TFmMain::MnListWidthClick() {
    const int selected = PanelFolderClient->SelectedIndex();
    if (selected < 0) {
        return;
    }
    const DataItem* const folder = PanelFolderClient->NodeOf(static_cast<std::size_t>(selected));
    std::optional<int> width;
    {
        TFmListWidth dialog(Handle());
        dialog.SetWidth(folder->Tag);
        dialog.ApplyStrings(applier_.Strings());
        if (dialog.ShowModal() == kit::ModalResult::Ok) {
            width = dialog.Width();
        }
    }
    if (!width || closePending_) {
        return;
    }
    DataItem& library = session_.Library();
    for (std::size_t index = 0; index < library.Count(); ++index) {
        if (&library.ChildAt(index) == folder) {
            const SaveResult saved = session_.SetListWidth(library.ChildAt(index), *width);
            PanelFolderClient->ClearSelected(index);
            PanelFolderClient->Click(index);
            PresentLibrarySave(saved);
            return;
        }
    }
}

void TFmMain::RefreshShowHideHotkey() {
    FmMenu->SetShowHideHotkeyRegistered(session_.RefreshShowHideHotkey());
}

void TFmMain::MyHotKey(LPARAM lParam) {
    MessageBeep(0);
    const HotkeyPress press =
        session_.HotkeyPressed(LOWORD(lParam), static_cast<std::uint8_t>(HIWORD(lParam)), textEditorWindow_ != nullptr);
    switch (press.Action) {
        case HotkeyAction::ForwardToEditor:
            PostMessageW(textEditorWindow_, WM_KEYDOWN, HIWORD(lParam), 0);
            PostMessageW(textEditorWindow_, WM_KEYUP, HIWORD(lParam), 0);
            break;
        case HotkeyAction::ToggleWindow:
            ShowHideCycle();
            break;
        case HotkeyAction::PlayText:
        case HotkeyAction::Nothing:
            break;
    }
}

void TFmMain::MnEnableShortcutKeysClick() {
    const bool enable = session_.ToggleEnableHotkey();
    Entry(*PMenu2, "MnEnableShortcutKeys").Checked = enable;
    PanelTextClient->SetEnableHotkey(enable);
    SelectCurrentFolder();
    WriteSettingsFile();
}

// Text hotkeys are free while a hotkey dialog is open: the session suspends them and selecting the folder again
// unregisters them.
void TFmMain::ReleaseTextHotkeys() {
    if (session_.SuspendTextHotkeys()) {
        SelectCurrentFolder();
    }
}

void TFmMain::MnSelectShortcutKey1Click() {
    ReleaseTextHotkeys();
    {
        TFmShortcutKey dialog(Handle(), session_.Active());
        dialog.ApplyStrings(applier_.Strings());
        if (dialog.ShowModal() == kit::ModalResult::Ok) {
            session_.SetHotkeyList(dialog.HotkeyList());
        }
    }
    WriteSettingsFile();
    session_.ResumeTextHotkeys();
    SelectCurrentFolder();
}

void TFmMain::MnShowHideHotkeyClick() {
    session_.UnregisterShowHideHotkey();
    ReleaseTextHotkeys();
    {
        TFmShowHideWndHotkey dialog(Handle(), session_.Registrar(), session_.CurrentSettings().ShowHideHotkey);
        dialog.ApplyStrings(applier_.Strings());
        if (dialog.ShowModal() == kit::ModalResult::Ok) {
            session_.SetShowHideHotkey(dialog.ShowHideHotkey());
            WriteSettingsFile();
        }
    }
    session_.ResumeTextHotkeys();
    SelectCurrentFolder();
    FmMenu->SetShowHideHotkeyRegistered(session_.RegisterShowHideHotkey());
}

// Hidden → shown and restored; minimised → restored; shown → minimised. The tray icon's left button and the
// show/hide hotkey share it.
void TFmMain::ShowHideCycle() {
    if (BringModalWindowForward()) {
        return;
    }
    RECT window{};
    GetWindowRect(Handle(), &window);
    // A retracted window is found rather than minimised.
    if (IsWindowVisible(Handle()) && !IsIconic(Handle()) && autoHide_.Retracted(kit::FromRECT(window))) {
        RevealForUser();
        return;
    }
    MainWindowVisibility visibility = MainWindowVisibility::Shown;
    if (!IsWindowVisible(Handle())) {
        visibility = MainWindowVisibility::Hidden;
    } else if (IsIconic(Handle())) {
        visibility = MainWindowVisibility::Minimized;
    }
    switch (TrayLeftClickAction(visibility)) {
        case TrayAction::ShowAndRestore:
        case TrayAction::Restore:
            ShowWindow(Handle(), SW_SHOWNOACTIVATE);
            if (IsIconic(Handle())) {
                ShowWindow(Handle(), SW_SHOWNOACTIVATE);
            }
            SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
            RevealForUser();
            if (FmMenu != nullptr && FmMenu->IsVisible()) {
                FmMenu->BringToTop();
            }
            break;
        case TrayAction::Minimize:
            ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
            break;
    }
}

}  // namespace norvane
