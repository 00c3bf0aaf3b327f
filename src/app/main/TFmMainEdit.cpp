// The main window's commands that edit the library: new folder, rename, delete and delete all, export and import,
// and opening the data file's folder. Each keeps the node it acts on across its dialog and asks the session
// afterwards whether the node is still in the library; the labels are rebuilt or laid out again after each change.
#include <optional>
#include <string>

#include "app/editor/TFmNewText.h"
#include "app/main/NameDialogs.h"
#include "app/main/TFmMain.h"
#include "core/StringTable.h"
#include "kit/ErrorBox.h"
#include "kit/FileDialogs.h"
#include "kit/MessageBoxes.h"
#include "platform/win32/ShellFolder.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32LocationServices.h"

namespace norvane {
namespace {

// The confirmation's text: the question, a line break, and the name between typographic quotation marks.
std::wstring DeleteQuestion(const std::u16string& question, const std::u16string& name) {
    return Wide(question + u"\r\n\u201C" + name + u"\u201D");
}

kit::FileDialogOptions ExchangeDialogOptions(const std::u16string& title) {
    Win32LocationServices locations;
    return kit::FileDialogOptions{
        .Title = Wide(title),
        .FilterName = L"(*.nvpak)",
        .FilterPattern = L"*.nvpak",
        .DefaultExtension = L"nvpak",
        .FileName = {},
        .InitialFolder = locations.DocumentsFolder(),
    };
}

}  // namespace

void TFmMain::MnNewFolderClick() {
    std::optional<std::u16string> name;
    {
        TFmNewFolder dialog(Handle(), session_.Library());
        dialog.ApplyStrings(applier_.Strings());
        if (dialog.ShowModal() == kit::ModalResult::Ok) {
            name = dialog.Name();
        }
    }
    if (!name || closePending_) {
        return;
    }
    const SaveResult saved = session_.NewFolder(std::move(*name), ItemHeight);
    InitMenuDataToFlowPanelFolder();
    SelectCurrentFolder();
    PresentLibrarySave(saved);
}

void TFmMain::MnNewTextClick() {
    DataItem* const folder = session_.SelectedMenu();
    if (folder == nullptr) {
        return;
    }
    std::optional<EditedText> edited;
    {
        TFmNewText editor(Handle(), Handle(), session_.StepDefaults());
        editor.ParentMenu = folder;
        editor.ApplyStrings(applier_.Strings());
        editor.SetName(editor.GetFileName());
        edited = RunTextEditor(editor);
    }
    // The step dialogs remembered their waiting times and the word wrap whichever way the editor ended.
    WriteSettingsFile();
    if (!edited || closePending_ || !session_.Holds(folder)) {
        return;
    }
    const SaveResult saved =
        session_.NewText(*folder, std::move(edited->Name), std::move(edited->TextInfo), ItemHeight);
    if (folder == session_.SelectedMenu()) {
        SelectCurrentFolder();
    }
    PresentLibrarySave(saved);
}

void TFmMain::MnEditClick() {
    DataItem* const text = popupNode_;
    if (!session_.Holds(text) || text->IsFolder() || text->Parent() == nullptr) {
        return;
    }
    std::optional<EditedText> edited;
    {
        TFmNewText editor(Handle(), Handle(), session_.StepDefaults());
        editor.FMenuItem = text;
        editor.ParentMenu = text->Parent();
        editor.SetName(text->Caption);
        editor.Base64ToListView(text->Hint, applier_.Strings());
        editor.IsEdit = true;
        editor.ApplyStrings(applier_.Strings());
        edited = RunTextEditor(editor);
    }
    WriteSettingsFile();
    // The editor checked the name among the text's siblings as they were; a text that went meanwhile stays gone.
    if (!edited || closePending_ || !session_.Holds(text)) {
        return;
    }
    const SaveResult saved = session_.EditText(*text, std::move(edited->Name), std::move(edited->TextInfo));
    SelectCurrentFolder();
    PresentLibrarySave(saved);
}

// While the editor shows, bare F1-F12 hotkeys go to it instead of playing.
std::optional<TFmMain::EditedText> TFmMain::RunTextEditor(TFmNewText& editor) {
    editor.EnsureCreated();
    // Cleared on every way out, so no hotkey is ever posted to a window that has gone.
    struct EditorOpen {
        HWND& Slot;
        ~EditorOpen() { Slot = nullptr; }
    } open{textEditorWindow_};
    textEditorWindow_ = editor.Handle();
    const kit::ModalResult result = editor.ShowModal();
    if (result != kit::ModalResult::Ok) {
        return std::nullopt;
    }
    return EditedText{.Name = editor.Name(), .TextInfo = editor.TextInfoBase64()};
}

void TFmMain::MnRenameClick() {
    DataItem* const node = popupNode_;
    if (!session_.Holds(node)) {
        return;
    }
    std::optional<std::u16string> name;
    {
        TFmRename dialog(Handle(), *node);
        dialog.ApplyStrings(applier_.Strings());
        if (dialog.ShowModal() == kit::ModalResult::Ok) {
            name = dialog.Name();
        }
    }
    // The dialog checked the name among the node's siblings as they were; a node that went meanwhile is left alone.
    if (!name || closePending_ || !session_.Holds(node)) {
        return;
    }
    const SaveResult saved = session_.Rename(*node, std::move(*name));
    if (const std::optional<std::size_t> index = PanelFolderClient->IndexOf(node)) {
        PanelFolderClient->SetCaption(*index, node->Caption);
    } else if (const std::optional<std::size_t> index = PanelTextClient->IndexOf(node)) {
        PanelTextClient->SetCaption(*index, node->Caption);
    }
    PresentLibrarySave(saved);
}

void TFmMain::MnDeleteClick() {
    DataItem* const node = popupNode_;
    if (!session_.Holds(node)) {
        return;
    }
    const SharedStrings& shared = applier_.Strings().Shared;
    const std::u16string& question = node->IsFolder() ? shared.Are_you_sure_you_want_to_delete_this_folder_Str
                                                      : shared.Are_you_sure_you_want_to_delete_this_text_Str;
    if (!kit::MessageBoxes::Confirm(Handle(), DeleteQuestion(question, node->Caption),
                                    Wide(shared.Confirm_Delete_Str)) ||
        closePending_ || !session_.Holds(node)) {
        return;
    }
    if (node->IsFolder()) {
        DeleteFolder(*node);
    } else {
        DeleteText(*node);
    }
}

void TFmMain::DeleteFolder(DataItem& folder) {
    const bool wasSelected = &folder == session_.SelectedMenu();
    // Labels go before their nodes: no label may point at a freed folder or text.
    if (wasSelected) {
        PanelTextClient->SetFolder(nullptr);
    }
    const std::optional<std::size_t> label = PanelFolderClient->IndexOf(&folder);
    if (label) {
        PanelFolderClient->RemoveLabel(*label);
    }
    const std::optional<SaveResult> saved = session_.DeleteFolder(folder);
    if (!saved || saved->Outcome == SaveOutcome::Blocked) {
        // The folder stays (the last one, or saving is blocked): its labels come back.
        InitMenuDataToFlowPanelFolder();
        SelectCurrentFolder();
    } else {
        PanelFolderClient->LayOutAgain();
        if (wasSelected) {
            SelectCurrentFolder();
        }
    }
    if (saved) {
        PresentLibrarySave(*saved);
    }
}

void TFmMain::DeleteText(DataItem& text) {
    if (const std::optional<std::size_t> label = PanelTextClient->IndexOf(&text)) {
        PanelTextClient->RemoveLabel(*label);
    }
    const SaveResult saved = session_.DeleteText(text);
    if (saved.Outcome == SaveOutcome::Blocked) {
        // The text stays: its label comes back.
        SelectCurrentFolder();
    } else {
        PanelTextClient->LayOutAgain();
    }
    PresentLibrarySave(saved);
}

void TFmMain::MnDeleteAllClick() {
    DataItem* const folder = session_.SelectedMenu();
    if (folder == nullptr) {
        return;
    }
    const SharedStrings& shared = applier_.Strings().Shared;
    if (!kit::MessageBoxes::Confirm(
            Handle(),
            DeleteQuestion(shared.Are_you_sure_you_want_to_delete_all_texts_in_current_folder_Str, folder->Caption),
            Wide(shared.Confirm_Delete_Str)) ||
        closePending_ || !session_.Holds(folder)) {
        return;
    }
    PanelTextClient->SetFolder(nullptr);
    const SaveResult saved = session_.DeleteAllTexts(*folder);
    SelectCurrentFolder();
    PresentLibrarySave(saved);
}

void TFmMain::MnExportAllClick() {
    ExportToFile(nullptr, u"Norvane");
}

void TFmMain::MnExportFolderClick() {
    const DataItem* const folder = session_.SelectedMenu();
    if (folder == nullptr) {
        return;
    }
    ExportToFile(folder, ProposedExportName(folder->Caption));
}

void TFmMain::ExportToFile(const DataItem* folder, const std::u16string& proposedName) {
    const SharedStrings& shared = applier_.Strings().Shared;
    // The exchange file carries the texts in the clear: whoever protected the library hears it once, beforehand.
    if (!session_.Password().empty()) {
        kit::MessageBoxes::Information(Handle(), Wide(shared.The_export_file_holds_the_texts_without_the_password_Str),
                                       Wide(shared.Information_Str));
        if (closePending_) {
            return;
        }
    }
    kit::FileDialogOptions options = ExchangeDialogOptions(shared.Export_Str);
    options.FileName = Wide(proposedName);
    const std::optional<std::filesystem::path> target = kit::FileDialogs::Save(Handle(), options);
    // A folder that went while the dialog showed is not exported in its place.
    if (!target || closePending_ || (folder != nullptr && !session_.Holds(folder))) {
        return;
    }
    try {
        if (session_.Export(folder, *target) == ExportOutcome::RefusedTarget) {
            kit::MessageBoxes::Warning(Handle(), Wide(shared.The_export_cannot_replace_the_library_or_the_settings_Str),
                                       Wide(shared.Information_Str));
        }
    } catch (const FileStoreError& error) {
        kit::ShowErrorBox(Handle(), error.what());
    }
}

void TFmMain::MnImportClick() {
    const std::optional<std::filesystem::path> file =
        kit::FileDialogs::Open(Handle(), ExchangeDialogOptions(applier_.Strings().Shared.Import_Str));
    if (!file || closePending_) {
        return;
    }
    const ImportOutcome outcome = session_.Import(*file);
    switch (outcome.Outcome) {
        case ImportOutcome::Status::Merged:
            InitMenuDataToFlowPanelFolder();
            SelectCurrentFolder();
            PresentLibrarySave(outcome.Save);
            break;
        case ImportOutcome::Status::FormatError:
            kit::MessageBoxes::Error(Handle(), Wide(applier_.Strings().Shared.Incorrect_file_format_Str),
                                     Wide(applier_.Strings().Shared.Information_Str));
            break;
        case ImportOutcome::Status::Blocked:
            PresentLibrarySave(SaveResult{.Outcome = SaveOutcome::Blocked});
            break;
        case ImportOutcome::Status::Missing:
            break;
    }
}

void TFmMain::MnOpenTheDataFileLocationClick() {
    // The command shows nothing when the shell cannot open the folder.
    ShowFileInFolder(session_.Locations().DataFileName);
}

}  // namespace norvane
