// The main window's folder column and text area, their labels' clicks and drops, the label menu, the list width
// command, and the global hotkeys: binding them to the selected folder's texts, the pressed hotkey, and the
// commands that switch or choose them.
#include "core/Hotkeys.h"
#include "core/ShortCut.h"
#include "core/TrayCycle.h"
#include "kit/StayOnTopBracket.h"
#include "app/main/TFmListWidth.h"
#include "app/main/TFmMain.h"
#include "app/main/TFmShortcutKey.h"
#include "app/main/TFmShowHideWndHotkey.h"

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
    Splitter1->FolderWidth = [this] { return folderWidth_; };
    Splitter1->OnFolderWidthChanged = [this](int width) {
        folderWidth_ = width;
        Layout();
    };
}

void TFmMain::ApplyShowFolder() {
    const int show = settings_.ShowFolder ? SW_SHOWNOACTIVATE : SW_HIDE;
    ShowWindow(PanelFolderBorder->Handle(), show);
    ShowWindow(Splitter1->Handle(), show);
    Layout();
}

void TFmMain::InitMenuDataToFlowPanelFolder() {
    PanelFolderClient->SetFolders(PMenuData.get());
}

void TFmMain::SelectCurrentFolder() {
    const int count = static_cast<int>(PanelFolderClient->Count());
    if (count == 0) {
        return;
    }
    if (FSelectedIndex < 0 || FSelectedIndex >= count) {
        FSelectedIndex = count - 1;
    }
    PanelFolderClient->ClearSelected(static_cast<std::size_t>(FSelectedIndex));
    PanelFolderClient->Click(static_cast<std::size_t>(FSelectedIndex));
}

void TFmMain::FolderLabelClick(std::size_t index) {
    DataItem* folder = PanelFolderClient->NodeOf(index);
    if (!PanelFolderClient->Label(index).Selected) {
        // The labels go before their hotkeys: a text that has lost its label never keeps a combination.
        PanelTextClient->SetFolder(nullptr);
        UnbindActiveHotkeys(*hotkeys_, ActiveHotkeys_);
        FSelectedMenu = folder;
        for (std::size_t i = 0; i < folder->Count(); ++i) {
            DataItem& text = folder->ChildAt(i);
            BindTextHotkey(*hotkeys_, text, ActiveHotkeys_, settings_.ShowHideHotkey, settings_.EnableHotkey);
        }
        PanelTextClient->SetFolder(folder);
    }
    FSelectedIndex = static_cast<int>(index);
    FSelectedMenu = folder;
    PanelFolderClient->Select(index);
}

void TFmMain::TextLabelClick(DataItem& text) {
    if (FmMenu->IsVisible()) {
        FmMenu->Hide();
        return;
    }
    RECT window{};
    GetWindowRect(Handle(), &window);
    if (window.top < 0) {
        SetWindowPos(Handle(), nullptr, window.left, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    engine_->PlayText(text.Hint);
}

void TFmMain::TextDrop(DataItem& text, std::size_t to) {
    text.MoveTo(to);
    SaveData();
}

void TFmMain::FolderDrop(DataItem& folder, std::size_t to) {
    folder.MoveTo(to);
    FSelectedIndex = PanelFolderClient->SelectedIndex();
    SaveData();
}

void TFmMain::TextToFolderDrop(DataItem& text, DataItem& folder) {
    // The text keeps its combination until its new folder is selected; it is no longer one the selected folder
    // plays, so the combination is freed here rather than left pointing at a text of another folder.
    if (text.ShortCut != 0) {
        hotkeys_->Unregister(text.ShortCut);
        text.ShortCut = 0;
    }
    text.MoveToEndOf(folder);
    SaveData();
}

void TFmMain::FlowPanelTextMouseUp(LabelArea& area, DataItem* node, POINT screen) {
    const bool onFolder = node != nullptr && area.Kind() == LabelKind::Folder;
    const bool onText = node != nullptr && area.Kind() == LabelKind::Text;
    const bool folderSelected = FSelectedMenu != nullptr;
    const bool emptyTextArea = node == nullptr && area.Kind() == LabelKind::Text;
    MenuItem& menu = *PMenu2;
    Entry(menu, "MnNewFolder1").Enabled = true;
    Entry(menu, "MnNewText1").Enabled = node != nullptr || folderSelected;
    Entry(menu, "MnShowFolder").Enabled = true;
    Entry(menu, "MnShowFolder").Checked = settings_.ShowFolder;
    Entry(menu, "MnListWidth").Enabled = node != nullptr || folderSelected;
    Entry(menu, "MnEnableShortcutKeys").Enabled = true;
    Entry(menu, "MnEnableShortcutKeys").Checked = settings_.EnableHotkey;
    Entry(menu, "MnSelectShortcutKeys").Enabled = true;
    Entry(menu, "MnRename").Enabled = node != nullptr;
    Entry(menu, "MnEdit").Enabled = onText;
    Entry(menu, "MnDelete").Enabled = onText || (onFolder && PMenuData->Count() > 1);
    Entry(menu, "MnDeleteAll").Enabled = onText || (emptyTextArea && folderSelected && FSelectedMenu->Count() > 0);
    popupNode_ = node;
    OpenMenu(menu, screen);
}

void TFmMain::MnShowFolderClick() {
    settings_.ShowFolder = !settings_.ShowFolder;
    Entry(*PMenu2, "MnShowFolder").Checked = settings_.ShowFolder;
    ApplyShowFolder();
    WriteSettingsFile();
}

void TFmMain::MnListWidthClick() {
    const int index = PanelFolderClient->SelectedIndex();
    if (index < 0) {
        return;
    }
    DataItem* folder = PanelFolderClient->NodeOf(static_cast<std::size_t>(index));
    bool accepted = false;
    {
        const kit::StayOnTopBracket bracket(Handle());
        TFmListWidth dialog(Handle());
        dialog.SetWidth(folder->Tag);
        dialog.ApplyStrings(applier_.Strings());
        accepted = dialog.ShowModal() == kit::ModalResult::Ok;
        if (accepted) {
            folder->Tag = dialog.Width();
        }
    }
    if (!accepted) {
        return;
    }
    PanelFolderClient->ClearSelected(static_cast<std::size_t>(index));
    PanelFolderClient->Click(static_cast<std::size_t>(index));
    SaveData();
}

void TFmMain::RefreshShowHideHotkey() {
    UnregisterHotkeyText(*hotkeys_, settings_.ShowHideHotkey);
    ShowHideHotkeyRegistered = RegisterHotkeyText(*hotkeys_, settings_.ShowHideHotkey);
    FmMenu->SetShowHideHotkeyRegistered(ShowHideHotkeyRegistered);
}

void TFmMain::MyHotKey(LPARAM lParam) {
    MessageBeep(0);
    const HotkeyPress press = DecideHotkeyPress(LOWORD(lParam), static_cast<std::uint8_t>(HIWORD(lParam)),
                                                textEditorWindow_ != nullptr, settings_.ShowHideHotkey);
    switch (press.Action) {
        case HotkeyAction::ForwardToEditor:
            PostMessageW(textEditorWindow_, WM_KEYDOWN, HIWORD(lParam), 0);
            PostMessageW(textEditorWindow_, WM_KEYUP, HIWORD(lParam), 0);
            break;
        case HotkeyAction::ToggleWindow:
            ShowHideCycle();
            break;
        case HotkeyAction::PlayText:
            if (const DataItem* text = FindTextByShortCut(FSelectedMenu, press.Code)) {
                engine_->PlayText(text->Hint);
            }
            break;
        case HotkeyAction::Nothing:
            break;
    }
}

void TFmMain::MnEnableShortcutKeysClick() {
    settings_.EnableHotkey = !settings_.EnableHotkey;
    Entry(*PMenu2, "MnEnableShortcutKeys").Checked = settings_.EnableHotkey;
    PanelTextClient->SetEnableHotkey(settings_.EnableHotkey);
    SelectCurrentFolder();
    WriteSettingsFile();
}

// Text hotkeys are free while a hotkey dialog is open: switching them off and re-selecting the folder unregisters
// them, and the setting is on again before anything reads it.
void TFmMain::ReleaseTextHotkeys() {
    if (settings_.EnableHotkey) {
        settings_.EnableHotkey = false;
        SelectCurrentFolder();
        settings_.EnableHotkey = true;
    }
}

void TFmMain::MnSelectShortcutKey1Click() {
    ReleaseTextHotkeys();
    {
        const kit::StayOnTopBracket bracket(Handle());
        TFmShortcutKey dialog(nullptr, ActiveHotkeys_);
        dialog.ApplyStrings(applier_.Strings());
        if (dialog.ShowModal() == kit::ModalResult::Ok) {
            settings_.HotkeyList = dialog.HotkeyList();
            ActiveHotkeys_ = dialog.Active();
        }
    }
    WriteSettingsFile();
    SelectCurrentFolder();
}

void TFmMain::MnShowHideHotkeyClick() {
    UnregisterHotkeyText(*hotkeys_, settings_.ShowHideHotkey);
    ReleaseTextHotkeys();
    {
        const kit::StayOnTopBracket bracket(Handle());
        TFmShowHideWndHotkey dialog(nullptr, *hotkeys_, settings_.ShowHideHotkey);
        dialog.ApplyStrings(applier_.Strings());
        if (dialog.ShowModal() == kit::ModalResult::Ok) {
            settings_.ShowHideHotkey = dialog.ShowHideHotkey();
            WriteSettingsFile();
        }
    }
    SelectCurrentFolder();
    ShowHideHotkeyRegistered = RegisterHotkeyText(*hotkeys_, settings_.ShowHideHotkey);
    FmMenu->SetShowHideHotkeyRegistered(ShowHideHotkeyRegistered);
}

// Hidden → shown and restored; minimised → restored; shown → minimised. The tray icon's left button and the
// show/hide hotkey share it.
void TFmMain::ShowHideCycle() {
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
