// Norvane's state and decisions without windows: the library and its selected folder, the password and the load at
// start, the one copy of the settings, the hotkeys bound to the selected folder, and the playback of texts. Commands
// return outcomes; the windows present them with texts from the string table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataFile.h"
#include "core/DataLocations.h"
#include "core/DataTree.h"
#include "core/FileStore.h"
#include "core/Hotkeys.h"
#include "core/IniStore.h"
#include "core/InputSimulator.h"
#include "core/OneShotTimer.h"
#include "core/PlaybackEngine.h"
#include "core/SafeSave.h"
#include "core/Settings.h"

namespace norvane {

// What the session works through; each must outlive it.
struct SessionServices {
    FileStore& Files;
    IniStore& SettingsFile;
    // The global hotkeys of the main window.
    HotkeyRegistrar& Hotkeys;
    InputSimulator& Input;
    // The playback timer; its expiry must call TimerGenTimer.
    OneShotTimer& TimerGen;
};

// A data file that could not be opened at start, and what became of it: a file that exists is copied aside before
// anything can save over it.
struct DataFileProblem {
    enum class CopyState { NoFile, Kept, Failed };

    // The data folder has no name, so there was nothing to read.
    bool FolderUnavailable = false;
    // What the file's structure showed before any password was tried: a file too short or not a data file at all
    // is reported with the string table's text rather than Error.
    DataFileShape Shape = DataFileShape::Plausible;
    // The failure's own message; empty with FolderUnavailable and with a Shape other than Plausible.
    std::string Error{};
    // Why the first run could not write the default library, shown before the rest.
    std::string CreateError{};
    CopyState Copy = CopyState::NoFile;
    std::filesystem::path CopyPath{};  // with Kept
    std::string CopyError{};           // with Failed
};

// The first start-up tick: the data file tested against the current password. A file that no password can open
// is Unreadable, never a login.
enum class OpenStep { Opened, NeedsLogin, Unreadable };
struct OpenResult {
    OpenStep Step = OpenStep::Opened;
    DataFileProblem Problem{};  // with Unreadable
};

// The second start-up tick: the payload parsed into the library.
enum class ParseStep {
    // The tick had already run; nothing happened.
    AlreadyLoaded,
    // The payload could not be parsed: start-up goes no further.
    Unreadable,
    // Start-up goes on with InitAppData; with a Problem the library stayed empty (its digests did not match).
    Loaded,
};
struct ParseResult {
    ParseStep Step = ParseStep::Loaded;
    std::optional<DataFileProblem> Problem{};
};

// The name a folder or text may take among the children of `parent`: not empty, and no other child's name
// ignoring the case of ASCII letters. `self` (null for a new node) may keep its own name.
enum class NameCheck { Accepted, Empty, Exists };
NameCheck CheckName(const DataItem& parent, std::u16string_view name, const DataItem* self = nullptr);

// The file name the export dialog proposes for a folder: without the characters file names may not hold (the nine
// the file system forbids and the control characters) and trailing dots and spaces, cut to 100 units without
// splitting a surrogate pair, a device name (CON, NUL, ...) given a suffix, and "Norvane" for what is left empty.
std::u16string ProposedExportName(std::u16string_view folderName);

enum class ExportOutcome {
    Written,
    // The target is the data file or the settings file.
    RefusedTarget,
};

struct ImportOutcome {
    enum class Status { Merged, Missing, FormatError, Blocked };
    Status Outcome = Status::Merged;
    SaveResult Save{};  // with Merged
};

class MainSession {
  public:
    MainSession(const SessionServices& services, DataLocations locations);
    MainSession(const MainSession&) = delete;
    MainSession& operator=(const MainSession&) = delete;

    const DataLocations& Locations() const { return locations_; }

    // Start-up, in its order. ReadSettings takes the settings file and gives the window its geometry.
    LoadedSettings ReadSettings(const ScreenInfo& screen, int currentDpi);
    // On the first run (no data file yet): writes the first-run library of `dpi` with the empty password and
    // selects its examples folder once the library loads. A failure is kept and reported by OpenDataFile.
    void CreateDefaultLibrary(int dpi);
    // Removes what interrupted saves left beside the data file, then reads it and checks its structure.
    OpenResult OpenDataFile();
    // The login's test: whether the password opens the data file OpenDataFile read.
    bool PasswordOpensDataFile(std::u16string_view password) const;
    void Login(std::u16string password);
    // The login was cancelled: the program ends and writes nothing, settings included.
    void CancelLogin() { endedByLogin_ = true; }
    bool EndedByLogin() const { return endedByLogin_; }
    // After OpenDataFile (and the login): the file read whole and its outer layer removed.
    std::optional<DataFileProblem> ReadPayload();
    ParseResult ParseDataFile();
    bool Loaded() const { return loaded_; }
    // InitAppData's own steps: the first run's folder becomes the selected one, and the active hotkeys are read
    // from the hotkey list. The window selects the folder and then registers the show/hide hotkey.
    void InitAppData();

    // The library and the selected folder.
    DataItem& Library() const { return *PMenuData; }
    DataItem* SelectedMenu() const { return FSelectedMenu; }
    int SelectedIndex() const { return FSelectedIndex; }
    // The selected folder's index brought into the library (the last folder when it is beyond); none for an empty
    // library.
    std::optional<std::size_t> ClampSelectedIndex();
    // Selects the folder and binds its texts to the active hotkeys, freeing those of the previous folder first.
    void SelectFolder(std::size_t index);

    // Playing.
    void PlayText(const DataItem& text);
    void TimerGenTimer() { engine_.TimerGenTimer(); }
    const PlaybackEngine& Engine() const { return engine_; }
    // The clipboard belongs to the main window, which exists only after the session.
    void SetClipboardOwner(WindowRef owner) { engine_.SetClipboardOwner(owner); }
    // A global hotkey went off: plays the selected folder's text bound to it, or tells the window what to do.
    HotkeyPress HotkeyPressed(unsigned modifiers, std::uint8_t virtualKey, bool editorOpen);

    // Every command that saves first asks SavingBlocked: after a failed load whose file could not be copied aside,
    // the empty library must not replace that file, so the command changes nothing and its outcome is Blocked.
    // A save that could keep no backup (the Backups folder cannot be created) reports BackupFolderUnavailable only
    // the first time in the run: the user is told once.
    bool SavingBlocked() const { return savingBlocked_; }

    // Drag and drop and the list width; each saves the library.
    SaveResult MoveText(DataItem& text, std::size_t to);
    SaveResult MoveFolder(DataItem& folder, std::size_t to);
    // The text's hotkey is freed: it no longer belongs to the selected folder.
    SaveResult MoveTextToFolder(DataItem& text, DataItem& folder);
    SaveResult SetListWidth(DataItem& folder, int width);
    SaveResult SaveData();

    // Settings. The toggles return the new value; the window lays itself out and then writes the settings file.
    const Settings& CurrentSettings() const { return settings_; }
    // The step dialogs keep their last waiting times and the word wrap choice here; the window writes the settings
    // file after the editor closes.
    Settings& StepDefaults() { return settings_; }
    bool ToggleShowFolder();
    bool ToggleEnableHotkey();
    bool ToggleAutoHide();
    // A title drag decided it by where it left the window.
    void SetAutoHide(bool on) { settings_.AutoHide = on; }
    void SetSkinColor(int skinColor) { settings_.SkinColor = skinColor; }
    // The language chosen in the Language menu, written to the settings file at once and alone: the other settings
    // keep what the file holds until the next full write. False when it could not be written.
    bool SetLanguage(std::u16string name);
    // The hotkey list and the active hotkeys read from it.
    void SetHotkeyList(std::u16string list);
    const ActiveHotkeys& Active() const { return ActiveHotkeys_; }
    // With the window's present geometry in pixels. Nothing is written without a settings file or after a
    // cancelled login; false when not everything could be written.
    bool WriteSettingsFile(const WindowGeometry& presentPixels, int currentDpi);

    // Hotkeys. Text hotkeys are suspended while a hotkey dialog is open, so the dialog sees them free; Suspend
    // answers whether any were bound, and the folder must then be selected again to free them.
    HotkeyRegistrar& Registrar() const { return hotkeys_; }
    bool SuspendTextHotkeys();
    void ResumeTextHotkeys() { textHotkeysSuspended_ = false; }
    bool TextHotkeysSuspended() const { return textHotkeysSuspended_; }
    void SetShowHideHotkey(std::u16string text) { settings_.ShowHideHotkey = std::move(text); }
    bool RegisterShowHideHotkey();
    void UnregisterShowHideHotkey();
    // Registers it again, as the main menu does before it opens.
    bool RefreshShowHideHotkey();
    bool ShowHideHotkeyRegistered() const { return ShowHideHotkeyRegistered_; }

    // The password in force: empty until a login accepts one.
    const std::u16string& Password() const { return password_; }
    // Seals the library with the new password; it is in force unless the data folder is unavailable.
    SaveResult ChangePassword(std::u16string newPassword);

    // The main window goes: playback stops, the show/hide hotkey is freed and the library emptied.
    void Close();

    // Editing the library. Each command saves at once; a blocked save changes nothing. The windows keep nodes across
    // their dialogs and ask Holds before handing one back, as the node may have gone meanwhile.
    bool Holds(const DataItem* node) const;
    // Appends the folder, selects it and saves.
    SaveResult NewFolder(std::u16string name, int itemHeight);
    SaveResult Rename(DataItem& node, std::u16string name);
    // Appends the text to the folder; the selected folder binds its hotkeys again.
    SaveResult NewText(DataItem& folder, std::u16string name, std::u16string textInfo, int itemHeight);
    // The edited text's Tag and HelpContext become 0; the selected folder binds its hotkeys again.
    SaveResult EditText(DataItem& text, std::u16string name, std::u16string textInfo);
    // None when the folder is the last one: the library always keeps a folder. Deleting the selected folder selects
    // the one now at its position, or the last; deleting another keeps the selected one selected.
    std::optional<SaveResult> DeleteFolder(DataItem& folder);
    // The text's combination is freed at once.
    SaveResult DeleteText(DataItem& text);
    SaveResult DeleteAllTexts(DataItem& folder);

    // Exchange files. Export writes the whole library (no folder) or one folder safely, never over the data file
    // or the settings file; a failed write throws FileStoreError.
    ExportOutcome Export(const DataItem* folder, const std::filesystem::path& target);
    // A missing or rejected file changes nothing. An accepted one is merged, its last folder (or the last folder)
    // selected, and the library saved, even when nothing was added.
    ImportOutcome Import(const std::filesystem::path& file);

  private:
    // Copies the data file aside; when it exists and no copy can be made, saving is blocked for the rest of the run.
    DataFileProblem KeepUnreadableFile(std::string error, DataFileShape shape = DataFileShape::Plausible);
    SaveResult Blocked() const { return {.Outcome = SaveOutcome::Blocked}; }
    // Lets BackupFolderUnavailable through once per run.
    SaveResult Reported(SaveResult result);
    // The selected folder's texts changed: its hotkeys are bound again.
    void RebindIfSelected(const DataItem& folder);

    FileStore& files_;
    IniStore& settingsFile_;
    HotkeyRegistrar& hotkeys_;
    OneShotTimer& timerGen_;
    DataLocations locations_;
    Settings settings_;
    std::u16string password_;
    std::unique_ptr<DataItem> PMenuData = std::make_unique<DataItem>();
    std::unique_ptr<DataItem> PMenuIniData;
    int FSelectedIndex = 0;
    int FIniSelectedIndex = -1;
    DataItem* FSelectedMenu = nullptr;
    std::string createError_;
    std::vector<std::uint8_t> fileBytes_;
    std::vector<std::uint8_t> payload_;
    bool loaded_ = false;
    bool savingBlocked_ = false;
    bool noBackupReported_ = false;
    bool endedByLogin_ = false;
    ActiveHotkeys ActiveHotkeys_;
    bool ShowHideHotkeyRegistered_ = false;
    bool textHotkeysSuspended_ = false;
    PlaybackEngine engine_;
};

}  // namespace norvane
