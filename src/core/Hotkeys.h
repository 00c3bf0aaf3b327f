// Global hotkeys without the system: the candidate texts, the chosen list, binding a folder's texts to the chosen
// combinations through a registrar, what a pressed combination does, and the check model of the shortcut key
// dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataTree.h"

namespace norvane {

// The chosen hotkey texts in the order of the HotkeyList setting; duplicates stay.
using ActiveHotkeys = std::vector<std::u16string>;

// The 72 texts that may be chosen: "F1".."F12", "Ctrl+F1".."Ctrl+F12", "Shift+F1".."Shift+F12", "Ctrl+A".."Ctrl+Z",
// "Ctrl+0".."Ctrl+9". The first kDefaultHotkeyCount are the default choice.
const std::vector<std::u16string>& HotkeyCandidates();
inline constexpr std::size_t kDefaultHotkeyCount = 12;

bool IsHotkeyCandidate(std::u16string_view text);

// Every token that ends with ';' and is a candidate (letter case ignored) is kept as written; other tokens are
// skipped, and text after the last ';' is ignored.
ActiveHotkeys ParseHotkeyList(std::u16string_view list);

// The system's global hotkeys for one window. The code (TextToShortCut) is the identifier; the implementation
// derives the modifiers and the virtual key from it. The system refuses a combination that is already registered,
// by another program or by this window.
class HotkeyRegistrar {
  public:
    virtual ~HotkeyRegistrar() = default;
    virtual bool Register(std::uint16_t code) = 0;
    virtual bool Unregister(std::uint16_t code) = 0;
};

// A text without a code ("None") is never handed to the system: it fails to register and to unregister.
bool RegisterHotkeyText(HotkeyRegistrar& registrar, std::u16string_view text);
bool UnregisterHotkeyText(HotkeyRegistrar& registrar, std::u16string_view text);
// Every text of the list, whether it was registered or not.
void UnregisterHotkeyTexts(HotkeyRegistrar& registrar, const ActiveHotkeys& list);

// The first step of a folder's binding: frees every active combination, the show/hide hotkey too when it is one
// of them.
void UnbindActiveHotkeys(HotkeyRegistrar& registrar, const ActiveHotkeys& active);
// The second step for the texts of one folder, bound in order as BindTextHotkey binds each. Every active entry is
// offered to the system at most once per folder, so a folder of any size costs at most one registration per entry
// and the texts past the last entry cost no system call.
class FolderHotkeyBinder {
  public:
    FolderHotkeyBinder(HotkeyRegistrar& registrar,
                       const ActiveHotkeys& active,
                       std::u16string_view showHideHotkey,
                       bool enableHotkey);
    void Bind(DataItem& text);

  private:
    HotkeyRegistrar& registrar_;
    const ActiveHotkeys& active_;
    std::u16string_view showHideHotkey_;
    bool enableHotkey_;
    // The first entry not yet offered to the system.
    std::size_t next_ = 0;
};
// The second step, per text node: its ShortCut becomes the first active combination that registers and is not
// the show/hide hotkey (exact text), 0 when none does or hotkeys are off. A show/hide text that registers here stays
// registered and serves as the show/hide hotkey.
void BindTextHotkey(HotkeyRegistrar& registrar,
                    DataItem& text,
                    const ActiveHotkeys& active,
                    std::u16string_view showHideHotkey,
                    bool enableHotkey);
// Both steps for all text nodes of the folder, in order.
void AssignFolderHotkeys(HotkeyRegistrar& registrar,
                         DataItem& folder,
                         const ActiveHotkeys& active,
                         std::u16string_view showHideHotkey,
                         bool enableHotkey);

// What a WM_HOTKEY does, after the beep that every press gets.
enum class HotkeyAction {
    // The combination names no key of ours; nothing happens.
    Nothing,
    // The text editor is open and a bare F-key was pressed: post its WM_KEYDOWN and WM_KEYUP to the editor.
    ForwardToEditor,
    // Show, restore or minimise the main window.
    ToggleWindow,
    // Play the text of the selected folder whose ShortCut equals Code (FindTextByShortCut).
    PlayText,
};

struct HotkeyPress {
    HotkeyAction Action = HotkeyAction::Nothing;
    // The pressed combination as text, "Ctrl+" "Shift+" "Alt+" in that order, then the key name.
    std::u16string Text;
    std::uint16_t Code = 0;
};

// modifiers: the system flags (kModControl, kModShift, kModAlt) of WM_HOTKEY. The prefix order differs from
// ShortCutToText's "Shift+Ctrl+"; only the comparison with the show/hide text sees the difference.
std::u16string PressedHotkeyText(unsigned modifiers, std::uint8_t virtualKey);
HotkeyPress DecideHotkeyPress(unsigned modifiers,
                              std::uint8_t virtualKey,
                              bool editorOpen,
                              std::u16string_view showHideHotkey);

// The first text node of the folder whose ShortCut is code; null for no folder, code 0 or no match.
const DataItem* FindTextByShortCut(const DataItem* folder, std::uint16_t code);

// The check boxes of the shortcut key dialog, one per candidate.
class HotkeyChecks {
  public:
    // Lines whose candidate is among the active texts (letter case ignored) start checked.
    explicit HotkeyChecks(const ActiveHotkeys& active);

    std::size_t Count() const { return checked_.size(); }
    // Throw std::out_of_range for a line that does not exist.
    bool Checked(std::size_t line) const;
    void SetChecked(std::size_t line, bool checked);
    void SelectAll();
    void UnselectAll();
    // The first kDefaultHotkeyCount lines checked, all others unchecked.
    void SelectDefault();
    // The Default button is enabled exactly when the state differs from the default one.
    bool DefaultEnabled() const;
    // Every checked candidate followed by ';', in list order; empty when nothing is checked.
    std::u16string HotkeyList() const;

  private:
    std::vector<bool> checked_;
};

// The 36 hotkey choices of the show/hide dialog, before its "None" button: the F-keys bare, with Ctrl, with Shift.
std::vector<std::u16string> ShowHideHotkeyChoices();
inline constexpr std::size_t kShowHideNoneIndex = 36;
// The button that shows the current choice: the choice with exactly the show/hide text, or kShowHideNoneIndex when
// the text is the "None" text or names no hotkey at all (so the default "None" is marked whatever the language);
// nullopt for a combination that is not offered.
std::optional<std::size_t> CurrentShowHideChoice(std::u16string_view showHideHotkey, std::u16string_view noneText);

}  // namespace norvane
