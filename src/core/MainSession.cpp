// The session's start-up load, folder selection and hotkey binding, the commands on the library and the settings.
#include "core/MainSession.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/DataFile.h"
#include "core/DataStore.h"
#include "core/DefaultLibrary.h"
#include "core/ExchangeFile.h"
#include "core/PasswordChange.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"

namespace norvane {
namespace {

// The limit is in UTF-16 code units, not characters.
constexpr std::size_t kMaxExportNameUnits = 100;

// The system reserves these names whatever follows the first dot and whatever spaces end them: "nul.txt" and
// "nul .txt" are the device too.
bool IsDeviceStem(std::u16string_view stem) {
    // Trailing spaces go first, so "nul " folds to the same stem as "nul".
    while (!stem.empty() && stem.back() == u' ') {
        stem.remove_suffix(1);
    }
    const std::u16string folded = FoldAsciiCase(stem);
    // Compared after ASCII case folding, so "CON" and "Con" match as well.
    for (const char16_t* device : {u"con", u"prn", u"aux", u"nul", u"conin$", u"conout$"}) {
        if (folded == device) {
            return true;
        }
    }
    // Only four-unit stems starting with com or lpt reach the digit check; "com", "com10" and
    // "lptx" are ordinary names.
    if (folded.size() != 4 || !(folded.starts_with(u"com") || folded.starts_with(u"lpt"))) {
        return false;
    }
    const char16_t digit = folded[3];
    // The digits 1 to 9 and the superscript one, two and three count; "com0" is an ordinary name.
    return (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
}

bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    // An empty path never matches, so an unset location never refuses a target; paths are compared
    // only lexically, ignoring ASCII case, with nothing resolved on disk.
    return !a.empty() && !b.empty() &&
           EqualsIgnoringAsciiCase(a.lexically_normal().u16string(), b.lexically_normal().u16string());
}

}  // namespace

// Siblings are compared ignoring ASCII case; `self` is skipped so that keeping a node's own name,
// or changing only its case, is accepted.
NameCheck CheckName(const DataItem& parent, std::u16string_view name, const DataItem* self) {
    if (name.empty()) {
        return NameCheck::Empty;
    }
    for (std::size_t i = 0; i < parent.Count(); ++i) {
        const DataItem& child = parent.ChildAt(i);
        if (&child != self && EqualsIgnoringAsciiCase(child.Caption, name)) {
            return NameCheck::Exists;
        }
    }
    return NameCheck::Accepted;
}

std::u16string ProposedExportName(std::u16string_view folderName) {
    constexpr std::u16string_view kForbidden = u"\"*/:<>?\\|";
    std::u16string name;
    for (const char16_t unit : folderName) {
        // Control units below 0x20, DEL and the forbidden characters are dropped; every other
        // unit, surrogates included, is kept.
        if (unit >= 0x20 && unit != 0x7F && kForbidden.find(unit) == std::u16string_view::npos) {
            name.push_back(unit);
        }
    }
    if (name.size() > kMaxExportNameUnits) {
        // If unit 100 is a high surrogate, cutting after it would orphan it, so the name is cut to
        // 99 units instead.
        const bool splitsPair = name[kMaxExportNameUnits - 1] >= 0xD800 && name[kMaxExportNameUnits - 1] <= 0xDBFF;
        name.resize(splitsPair ? kMaxExportNameUnits - 1 : kMaxExportNameUnits);
    }
    // Trimming runs after the cut, since the cut can leave a dot or space at the end.
    while (!name.empty() && (name.back() == u'.' || name.back() == u' ')) {
        name.pop_back();
    }
    if (name.empty()) {
        return u"Norvane";
    }
    // The suffix goes before the first dot: after it, the name would still be the device.
    const std::size_t dot = std::min(name.find(u'.'), name.size());
    if (IsDeviceStem(std::u16string_view(name).substr(0, dot))) {
        return name.substr(0, dot) + u"_" + name.substr(dot);
    }
    return name;
}

MainSession::MainSession(const SessionServices& services, DataLocations locations)
    : files_(services.Files),
      settingsFile_(services.SettingsFile),
      hotkeys_(services.Hotkeys),
      timerGen_(services.TimerGen),
      locations_(std::move(locations)),
      engine_(services.Input, services.TimerGen, WindowRef{}) {}

// The selected folder starts as the saved one; InitAppData overrides it when a first-run library
// was built.
LoadedSettings MainSession::ReadSettings(const ScreenInfo& screen, int currentDpi) {
    LoadedSettings loaded = norvane::ReadSettings(settingsFile_, screen, currentDpi);
    settings_ = loaded.Values;
    FSelectedIndex = settings_.SelectedFolder;
    return loaded;
}

// Runs only when the data location is known and no file is there yet; it uses the language from
// ReadSettings, and the selection it records is applied later by InitAppData.
void MainSession::CreateDefaultLibrary(int dpi) {
    const std::filesystem::path& file = locations_.DataFileName;
    try {
        if (!file.empty() && !files_.Exists(file)) {
            DefaultLibrary library = BuildFirstRunLibrary(dpi, settings_.CurrentLanguage);
            SaveDataToFile(files_, *library.Root, file, password_);
            FIniSelectedIndex = static_cast<int>(library.SelectedIndex);
            PMenuIniData = std::move(library.Root);
        }
    } catch (const std::exception& error) {
        // Opening the file at the first tick fails then and reports; this says why it is missing.
        createError_ = error.what();
    }
}

OpenResult MainSession::OpenDataFile() {
    const std::filesystem::path& file = locations_.DataFileName;
    if (file.empty()) {
        return {OpenStep::Unreadable, DataFileProblem{.FolderUnavailable = true, .CreateError = createError_}};
    }
    try {
        // Leftovers of interrupted saves are cleared before the file is read.
        RemoveInterruptedSaves(files_, file);
    } catch (const std::exception&) {
        // Leftovers only take room: they are never read, and the next start tries again.
    }
    try {
        // The bytes stay in fileBytes_ for PasswordOpensDataFile and then ReadPayload.
        fileBytes_ = files_.ReadFile(file);
    } catch (const std::exception& error) {
        DataFileProblem problem = KeepUnreadableFile(error.what());
        problem.CreateError = createError_;
        return {OpenStep::Unreadable, std::move(problem)};
    }
    if (const DataFileShape shape = CheckDataFileShape(fileBytes_); shape != DataFileShape::Plausible) {
        fileBytes_.clear();
        return {OpenStep::Unreadable, KeepUnreadableFile({}, shape)};
    }
    // Tried with the password held now; on NeedsLogin the caller can check candidates with
    // PasswordOpensDataFile and keep the right one with Login.
    return {PasswordOpensDataFile(password_) ? OpenStep::Opened : OpenStep::NeedsLogin, {}};
}

bool MainSession::PasswordOpensDataFile(std::u16string_view password) const {
    return IsPasswordCorrect(fileBytes_, password);
}

void MainSession::Login(std::u16string password) {
    password_ = std::move(password);
}

std::optional<DataFileProblem> MainSession::ReadPayload() {
    // The bytes are taken out of fileBytes_, so a second call works on an empty buffer; the
    // payload waits in payload_ for ParseDataFile.
    const std::vector<std::uint8_t> bytes = std::exchange(fileBytes_, {});
    try {
        payload_ = RemoveOuterLayer(bytes, password_);
    } catch (const std::exception& error) {
        return KeepUnreadableFile(error.what());
    }
    return std::nullopt;
}

ParseResult MainSession::ParseDataFile() {
    if (loaded_) {
        return {ParseStep::AlreadyLoaded, std::nullopt};
    }
    // Set before parsing, so a failed parse is not tried again: any later call returns
    // AlreadyLoaded.
    loaded_ = true;
    const std::vector<std::uint8_t> payload = std::exchange(payload_, {});
    LoadResult result = LoadResult::Loaded;
    try {
        result = ReadDataFromStream(payload, password_, *PMenuData);
    } catch (const std::exception& error) {
        return {ParseStep::Unreadable, KeepUnreadableFile(error.what())};
    }
    if (result != LoadResult::Loaded) {
        // The library stays empty and start-up goes on; the file is kept aside before anything could save over it.
        return {ParseStep::Loaded,
                KeepUnreadableFile(result == LoadResult::PasswordMismatch ? kWrongPasswordError : kContentDigestError)};
    }
    return {ParseStep::Loaded, std::nullopt};
}

// The copy is made only when the file exists; otherwise Copy keeps its default and no path is set.
DataFileProblem MainSession::KeepUnreadableFile(std::string error, DataFileShape shape) {
    const std::filesystem::path& file = locations_.DataFileName;
    DataFileProblem problem{.Shape = shape, .Error = std::move(error)};
    try {
        if (!file.empty() && files_.Exists(file)) {
            problem.CopyPath = PreserveUnreadableFile(files_, file, LocalTimeNow());
            problem.Copy = DataFileProblem::CopyState::Kept;
        }
    } catch (const std::exception& copyError) {
        problem.Copy = DataFileProblem::CopyState::Failed;
        problem.CopyError = copyError.what();
        // The file is the only copy of the library: the empty tree must never be saved over it.
        savingBlocked_ = true;
    }
    return problem;
}

SaveResult MainSession::Reported(SaveResult result) {
    if (result.BackupFolderUnavailable) {
        // The missing backup folder is reported only on the first save that meets it; later
        // results have the flag cleared.
        result.BackupFolderUnavailable = !std::exchange(noBackupReported_, true);
    }
    return result;
}

void MainSession::InitAppData() {
    // A negative value means no first-run library was built, so the selection from the settings
    // stays.
    if (FIniSelectedIndex >= 0) {
        FSelectedIndex = FIniSelectedIndex;
    }
    ActiveHotkeys_ = ParseHotkeyList(settings_.HotkeyList);
}

std::optional<std::size_t> MainSession::ClampSelectedIndex() {
    const int count = static_cast<int>(PMenuData->Count());
    if (count == 0) {
        return std::nullopt;
    }
    // An index out of range, -1 included, falls to the last folder: with 3 folders, 5 becomes 2.
    // An empty library returns nothing and leaves the index alone.
    if (FSelectedIndex < 0 || FSelectedIndex >= count) {
        FSelectedIndex = count - 1;
    }
    return static_cast<std::size_t>(FSelectedIndex);
}

void MainSession::SelectFolder(std::size_t index) {
    DataItem& folder = PMenuData->ChildAt(index);
    // The previous folder's combinations are released before the new folder's are bound; `index`
    // must be below the folder count.
    UnbindActiveHotkeys(hotkeys_, ActiveHotkeys_);
    FSelectedMenu = &folder;
    // Combinations are bound only when hotkeys are enabled and text hotkeys are not suspended.
    const bool enable = settings_.EnableHotkey && !textHotkeysSuspended_;
    FolderHotkeyBinder binder(hotkeys_, ActiveHotkeys_, settings_.ShowHideHotkey, enable);
    for (std::size_t i = 0; i < folder.Count(); ++i) {
        binder.Bind(folder.ChildAt(i));
    }
    FSelectedIndex = static_cast<int>(index);
}

void MainSession::PlayText(const DataItem& text) {
    engine_.PlayText(text.Hint);
}

HotkeyPress MainSession::HotkeyPressed(unsigned modifiers, std::uint8_t virtualKey, bool editorOpen) {
    HotkeyPress press = DecideHotkeyPress(modifiers, virtualKey, editorOpen, settings_.ShowHideHotkey);
    if (press.Action == HotkeyAction::PlayText) {
        // Only the selected folder's texts are searched; a combination no text there holds plays
        // nothing.
        if (const DataItem* text = FindTextByShortCut(FSelectedMenu, press.Code)) {
            engine_.PlayText(text->Hint);
        }
    }
    return press;
}

SaveResult MainSession::MoveText(DataItem& text, std::size_t to) {
    // Every command that changes the library checks this first, so nothing changes in memory while
    // it could not be saved.
    if (savingBlocked_) {
        return Blocked();
    }
    text.MoveTo(to);
    return SaveData();
}

SaveResult MainSession::MoveFolder(DataItem& folder, std::size_t to) {
    if (savingBlocked_) {
        return Blocked();
    }
    folder.MoveTo(to);
    // The selected folder keeps its selection wherever the move put it.
    FSelectedIndex = FSelectedMenu != nullptr ? static_cast<int>(FSelectedMenu->Index()) : -1;
    return SaveData();
}

SaveResult MainSession::MoveTextToFolder(DataItem& text, DataItem& folder) {
    if (savingBlocked_) {
        return Blocked();
    }
    // The text keeps its combination until its new folder is selected; it is no longer one the selected folder
    // plays, so the combination is freed here rather than left pointing at a text of another folder.
    if (text.ShortCut != 0) {
        hotkeys_.Unregister(text.ShortCut);
        text.ShortCut = 0;
    }
    text.MoveToEndOf(folder);
    return SaveData();
}

SaveResult MainSession::SetListWidth(DataItem& folder, int width) {
    if (savingBlocked_) {
        return Blocked();
    }
    // Tag holds the folder's list width and is saved with the library.
    folder.Tag = width;
    return SaveData();
}

SaveResult MainSession::SaveData() {
    if (savingBlocked_) {
        return Blocked();
    }
    return Reported(SaveDataToFile(files_, *PMenuData, locations_.DataFileName, password_));
}

bool MainSession::ToggleShowFolder() {
    // The toggles change only the in-memory settings; WriteSettingsFile is what writes them.
    settings_.ShowFolder = !settings_.ShowFolder;
    return settings_.ShowFolder;
}

bool MainSession::ToggleEnableHotkey() {
    settings_.EnableHotkey = !settings_.EnableHotkey;
    return settings_.EnableHotkey;
}

bool MainSession::ToggleAutoHide() {
    settings_.AutoHide = !settings_.AutoHide;
    return settings_.AutoHide;
}

void MainSession::SetHotkeyList(std::u16string list) {
    ActiveHotkeys_ = ParseHotkeyList(list);
    settings_.HotkeyList = std::move(list);
}

bool MainSession::WriteSettingsFile(const WindowGeometry& presentPixels, int currentDpi) {
    if (locations_.SettingsFileName.empty() || endedByLogin_) {
        return false;
    }
    // The selection is copied in only here, since selecting a folder changes FSelectedIndex and
    // not settings_.
    settings_.SelectedFolder = FSelectedIndex;
    // The directory is created through the callback, so WriteSettings decides whether it is
    // needed.
    return WriteSettings(
        settingsFile_, [this] { return files_.EnsureDirectory(locations_.SettingsFolder); }, settings_, presentPixels,
        currentDpi);
}

bool MainSession::SetLanguage(std::u16string name) {
    // The language is kept in memory even when writing is refused; only the language key is
    // written.
    settings_.CurrentLanguage = std::move(name);
    if (locations_.SettingsFileName.empty() || endedByLogin_ || !files_.EnsureDirectory(locations_.SettingsFolder)) {
        return false;
    }
    return settingsFile_.WriteString(kLanguageSection, kCurrentLanguageKey, settings_.CurrentLanguage);
}

bool MainSession::SuspendTextHotkeys() {
    // Takes effect at the next SelectFolder; the result says whether text hotkeys were enabled at
    // all.
    textHotkeysSuspended_ = true;
    return settings_.EnableHotkey;
}

bool MainSession::RegisterShowHideHotkey() {
    ShowHideHotkeyRegistered_ = RegisterHotkeyText(hotkeys_, settings_.ShowHideHotkey);
    return ShowHideHotkeyRegistered_;
}

void MainSession::UnregisterShowHideHotkey() {
    UnregisterHotkeyText(hotkeys_, settings_.ShowHideHotkey);
}

bool MainSession::RefreshShowHideHotkey() {
    // The current show/hide combination is released and then registered again.
    UnregisterShowHideHotkey();
    return RegisterShowHideHotkey();
}

SaveResult MainSession::ChangePassword(std::u16string newPassword) {
    if (savingBlocked_) {
        return Blocked();
    }
    SaveResult result = ApplyPasswordChange(files_, *PMenuData, locations_.DataFileName, newPassword);
    // A missing folder leaves the old password; with any other outcome the session goes on with
    // the new one.
    if (result.Outcome != SaveOutcome::FolderUnavailable) {
        password_ = std::move(newPassword);
    }
    return Reported(std::move(result));
}

// Only two levels are searched, folders and their texts, by address.
bool MainSession::Holds(const DataItem* node) const {
    if (node == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < PMenuData->Count(); ++i) {
        const DataItem& folder = PMenuData->ChildAt(i);
        if (&folder == node) {
            return true;
        }
        for (std::size_t j = 0; j < folder.Count(); ++j) {
            if (&folder.ChildAt(j) == node) {
                return true;
            }
        }
    }
    return false;
}

void MainSession::RebindIfSelected(const DataItem& folder) {
    // Rebinding rereads the folder's texts, so the registered combinations follow its changes.
    if (&folder == FSelectedMenu) {
        SelectFolder(folder.Index());
    }
}

SaveResult MainSession::NewFolder(std::u16string name, int itemHeight) {
    if (savingBlocked_) {
        return Blocked();
    }
    std::u16string hint = name;
    // The hint starts as a copy of the name; the new folder becomes the selected one and is bound
    // at once.
    PMenuData->Append(MakeFolder(std::move(name), std::move(hint), kDefaultListWidth, itemHeight));
    SelectFolder(PMenuData->Count() - 1);
    return SaveData();
}

SaveResult MainSession::Rename(DataItem& node, std::u16string name) {
    if (savingBlocked_) {
        return Blocked();
    }
    node.Caption = std::move(name);
    return SaveData();
}

SaveResult MainSession::NewText(DataItem& folder, std::u16string name, std::u16string textInfo, int itemHeight) {
    if (savingBlocked_) {
        return Blocked();
    }
    folder.Append(MakeText(std::move(name), std::move(textInfo), itemHeight));
    RebindIfSelected(folder);
    return SaveData();
}

SaveResult MainSession::EditText(DataItem& text, std::u16string name, std::u16string textInfo) {
    if (savingBlocked_) {
        return Blocked();
    }
    text.Caption = std::move(name);
    text.Hint = std::move(textInfo);
    // Tag and HelpContext are reset to zero whenever a text is edited.
    text.Tag = 0;
    text.HelpContext = 0;
    RebindIfSelected(*text.Parent());
    return SaveData();
}

std::optional<SaveResult> MainSession::DeleteFolder(DataItem& folder) {
    // The last folder can never be deleted; this is checked before the saving block, and no result
    // means nothing was done.
    if (PMenuData->Count() <= 1) {
        return std::nullopt;
    }
    if (savingBlocked_) {
        return Blocked();
    }
    const bool wasSelected = &folder == FSelectedMenu;
    if (wasSelected) {
        // The texts' combinations go with them; nothing may point into the freed folder.
        UnbindActiveHotkeys(hotkeys_, ActiveHotkeys_);
        FSelectedMenu = nullptr;
    }
    PMenuData->RemoveAt(folder.Index());
    if (wasSelected) {
        // The library held at least two folders, so one is left and the optional holds a value.
        // Example: deleting selected folder 2 of 3 leaves index 2, which clamps to 1.
        SelectFolder(*ClampSelectedIndex());
    } else if (FSelectedMenu != nullptr) {
        // Removing a folder before the selected one shifts its index, so it is read again.
        FSelectedIndex = static_cast<int>(FSelectedMenu->Index());
    }
    return SaveData();
}

SaveResult MainSession::DeleteText(DataItem& text) {
    if (savingBlocked_) {
        return Blocked();
    }
    if (text.ShortCut != 0) {
        // Only this text's combination is released; the folder is not rebound.
        hotkeys_.Unregister(text.ShortCut);
    }
    text.Parent()->RemoveAt(text.Index());
    return SaveData();
}

SaveResult MainSession::DeleteAllTexts(DataItem& folder) {
    if (savingBlocked_) {
        return Blocked();
    }
    // All combinations are released before Clear, and the rebind then empties the selected
    // folder's active list.
    for (std::size_t i = 0; i < folder.Count(); ++i) {
        if (const std::uint16_t code = folder.ChildAt(i).ShortCut; code != 0) {
            hotkeys_.Unregister(code);
        }
    }
    folder.Clear();
    RebindIfSelected(folder);
    return SaveData();
}

ExportOutcome MainSession::Export(const DataItem* folder, const std::filesystem::path& target) {
    // Writing over the library or the settings file is refused.
    if (SamePath(target, locations_.DataFileName) || SamePath(target, locations_.SettingsFileName)) {
        return ExportOutcome::RefusedTarget;
    }
    const std::vector<std::uint8_t> bytes =
        folder != nullptr ? ExportData(*folder, false) : ExportData(*PMenuData, true);
    // Written is returned only when WriteFileSafely returns.
    WriteFileSafely(files_, target, bytes);
    return ExportOutcome::Written;
}

ImportOutcome MainSession::Import(const std::filesystem::path& file) {
    using Status = ImportOutcome::Status;
    if (savingBlocked_) {
        return {Status::Blocked};
    }
    std::vector<std::uint8_t> bytes;
    try {
        if (!files_.Exists(file)) {
            return {Status::Missing};
        }
        bytes = files_.ReadFile(file);
    } catch (const FileStoreError&) {
        // A file that went or cannot be read is one the import does not have: nothing changes.
        return {Status::Missing};
    }
    // Imported folders are merged into the library in place.
    const ImportResult result = ImportData(bytes, *PMenuData);
    if (result.Status == ImportStatus::FormatError) {
        return {Status::FormatError};
    }
    // With no folder to select, the merge is still saved.
    if (PMenuData->Count() == 0) {
        return {Status::Merged, SaveData()};
    }
    // The last imported folder is selected; if none is named, the last folder of the library.
    SelectFolder(result.LastFolder != nullptr ? result.LastFolder->Index() : PMenuData->Count() - 1);
    return {Status::Merged, SaveData()};
}

void MainSession::Close() {
    // The timer stops and the show/hide combination is released first; the selection is cleared
    // before the library so no pointer into it is left.
    timerGen_.Stop();
    UnregisterShowHideHotkey();
    FSelectedMenu = nullptr;
    PMenuData->Clear();
    PMenuIniData.reset();
}

}  // namespace norvane
