// Hotkey candidates, the chosen list, the folder binding, pressed combinations and the dialogs' choice models.
#include "core/Hotkeys.h"

#include <algorithm>
#include <string>

#include "core/ShortCut.h"
#include "core/TextCompare.h"

namespace norvane {
namespace {

// The Windows virtual-key codes of F1 and F12; the F-keys in between are consecutive, so the F
// number is virtualKey - kVkF1 + 1.
constexpr std::uint8_t kVkF1 = 0x70;
constexpr std::uint8_t kVkF12 = 0x7B;
constexpr int kFunctionKeyCount = 12;

// Builds the decimal text of a value with at most two digits, tens digit only when present: 7
// gives "7", 12 gives "12". The callers here pass 1..12.
std::u16string Number(int value) {
    std::u16string text;
    if (value >= 10) {
        text += static_cast<char16_t>(u'0' + value / 10);
    }
    text += static_cast<char16_t>(u'0' + value % 10);
    return text;
}

// The order is relied on elsewhere: the first 12 entries (bare F1..F12) are the default choice,
// the first 36 (the three F-key groups) are the show/hide choices, and each HotkeyChecks line
// index is a position in this list. 36 F-keys + 26 letters + 10 digits give 72 entries.
std::vector<std::u16string> BuildCandidates() {
    std::vector<std::u16string> candidates;
    for (const std::u16string_view prefix : {u"", u"Ctrl+", u"Shift+"}) {
        for (int number = 1; number <= kFunctionKeyCount; ++number) {
            candidates.push_back(std::u16string(prefix) + u"F" + Number(number));
        }
    }
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        candidates.push_back(std::u16string(u"Ctrl+") + letter);
    }
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        candidates.push_back(std::u16string(u"Ctrl+") + digit);
    }
    return candidates;
}

// A match is decided by EqualsIgnoringAsciiCase, so "ctrl+a" in a list counts as the candidate
// "Ctrl+A".
bool ContainsIgnoringCase(const ActiveHotkeys& list, std::u16string_view text) {
    return std::any_of(list.begin(), list.end(),
                       [text](const std::u16string& entry) { return EqualsIgnoringAsciiCase(entry, text); });
}

}  // namespace

const std::vector<std::u16string>& HotkeyCandidates() {
    // Built once on the first call; the function-local static is initialised exactly once, and the
    // returned reference stays valid for the rest of the program.
    static const std::vector<std::u16string> candidates = BuildCandidates();
    return candidates;
}

bool IsHotkeyCandidate(std::u16string_view text) {
    return ContainsIgnoringCase(HotkeyCandidates(), text);
}

ActiveHotkeys ParseHotkeyList(std::u16string_view list) {
    ActiveHotkeys active;
    // Each pass takes the text before the next ';' and then drops it with its ';'. For
    // "F1;ctrl+a;X;F2" the result is "F1" and "ctrl+a" as written; "X" is not a candidate, and
    // "F2" has no ';' after it, so the loop never reaches it.
    for (std::size_t end = list.find(u';'); end != std::u16string_view::npos; end = list.find(u';')) {
        const std::u16string_view token = list.substr(0, end);
        if (IsHotkeyCandidate(token)) {
            active.emplace_back(token);
        }
        list.remove_prefix(end + 1);
    }
    return active;
}

bool RegisterHotkeyText(HotkeyRegistrar& registrar, std::u16string_view text) {
    const std::uint16_t code = TextToShortCut(text);
    // A code of 0 means the text names no shortcut; the short-circuit keeps such a text away from
    // the registrar.
    return code != 0 && registrar.Register(code);
}

bool UnregisterHotkeyText(HotkeyRegistrar& registrar, std::u16string_view text) {
    const std::uint16_t code = TextToShortCut(text);
    return code != 0 && registrar.Unregister(code);
}

void UnregisterHotkeyTexts(HotkeyRegistrar& registrar, const ActiveHotkeys& list) {
    for (const std::u16string& text : list) {
        // The result is ignored, so an entry that never registered just fails here and the loop
        // goes on.
        UnregisterHotkeyText(registrar, text);
    }
}

void UnbindActiveHotkeys(HotkeyRegistrar& registrar, const ActiveHotkeys& active) {
    UnregisterHotkeyTexts(registrar, active);
}

FolderHotkeyBinder::FolderHotkeyBinder(HotkeyRegistrar& registrar,
                                       const ActiveHotkeys& active,
                                       std::u16string_view showHideHotkey,
                                       bool enableHotkey)
    : registrar_(registrar), active_(active), showHideHotkey_(showHideHotkey), enableHotkey_(enableHotkey) {}

void FolderHotkeyBinder::Bind(DataItem& text) {
    // Cleared first, so a disabled or exhausted binder leaves 0, which FindTextByShortCut never
    // matches.
    text.ShortCut = 0;
    if (!enableHotkey_) {
        return;
    }
    // Combinations held by earlier texts, the show/hide hotkey or other programs fail to register and are passed
    // over. An entry the system has answered stays answered for the rest of the folder (what registered is ours, what
    // failed is held elsewhere), so each text resumes after the last entry offered instead of asking again.
    while (next_ < active_.size()) {
        const std::u16string& entry = active_[next_++];
        // Registration comes before the show/hide test, so a show/hide entry stays registered but
        // is not given to the text. Example: active {F1, F2, F3}, show/hide "F2", F1 held
        // elsewhere; the first text tries F1 (fails) and F2 (skipped), then gets F3; the second
        // text finds next_ at 3 and keeps 0.
        if (RegisterHotkeyText(registrar_, entry) && entry != showHideHotkey_) {
            text.ShortCut = TextToShortCut(entry);
            return;
        }
    }
}

void BindTextHotkey(HotkeyRegistrar& registrar,
                    DataItem& text,
                    const ActiveHotkeys& active,
                    std::u16string_view showHideHotkey,
                    bool enableHotkey) {
    // A fresh binder starts at the first entry; entries this window already holds now fail to
    // register and are passed over.
    FolderHotkeyBinder(registrar, active, showHideHotkey, enableHotkey).Bind(text);
}

void AssignFolderHotkeys(HotkeyRegistrar& registrar,
                         DataItem& folder,
                         const ActiveHotkeys& active,
                         std::u16string_view showHideHotkey,
                         bool enableHotkey) {
    // Freeing first lets the previous folder's combinations register again; without it each entry
    // would be refused as already held by this window.
    UnbindActiveHotkeys(registrar, active);
    FolderHotkeyBinder binder(registrar, active, showHideHotkey, enableHotkey);
    for (std::size_t i = 0; i < folder.Count(); ++i) {
        DataItem& child = folder.ChildAt(i);
        if (child.IsText()) {
            // Only text children use up entries; other children neither take one nor advance the
            // binder.
            binder.Bind(child);
        }
    }
}

std::u16string PressedHotkeyText(unsigned modifiers, std::uint8_t virtualKey) {
    std::u16string text;
    if ((modifiers & kModControl) != 0) {
        text += u"Ctrl+";
    }
    if ((modifiers & kModShift) != 0) {
        text += u"Shift+";
    }
    if ((modifiers & kModAlt) != 0) {
        text += u"Alt+";
    }
    // For other keys the virtual-key code is used as the character; for letters and digits it
    // equals the upper-case character, so Ctrl with 0x41 gives "Ctrl+A".
    if (virtualKey >= kVkF1 && virtualKey <= kVkF12) {
        text += u'F';
        text += Number(virtualKey - kVkF1 + 1);
    } else {
        text += static_cast<char16_t>(virtualKey);
    }
    return text;
}

HotkeyPress DecideHotkeyPress(unsigned modifiers,
                              std::uint8_t virtualKey,
                              bool editorOpen,
                              std::u16string_view showHideHotkey) {
    HotkeyPress press;
    press.Text = PressedHotkeyText(modifiers, virtualKey);
    press.Code = TextToShortCut(press.Text);
    const bool noModifier = (modifiers & (kModControl | kModShift | kModAlt)) == 0;
    // The show/hide hotkey comes first: a bare F-key chosen for it must still show the window while the editor is
    // open, and the editor has no use for a key the system hands to us alone.
    if (press.Text == showHideHotkey) {
        press.Action = HotkeyAction::ToggleWindow;
    } else if (editorOpen && noModifier && virtualKey >= kVkF1 && virtualKey <= kVkF12) {
        press.Action = HotkeyAction::ForwardToEditor;
    } else if (press.Code != 0) {
        press.Action = HotkeyAction::PlayText;
    }
    return press;
}

const DataItem* FindTextByShortCut(const DataItem* folder, std::uint16_t code) {
    // Texts without a hotkey hold 0, so code 0 must match none of them.
    if (folder == nullptr || code == 0) {
        return nullptr;
    }
    for (std::size_t i = 0; i < folder->Count(); ++i) {
        const DataItem& child = folder->ChildAt(i);
        // The first text in child order wins.
        if (child.IsText() && child.ShortCut == code) {
            return &child;
        }
    }
    return nullptr;
}

HotkeyChecks::HotkeyChecks(const ActiveHotkeys& active) {
    for (const std::u16string& candidate : HotkeyCandidates()) {
        // One flag per candidate in candidate order, so line i is HotkeyCandidates()[i].
        checked_.push_back(ContainsIgnoringCase(active, candidate));
    }
}

bool HotkeyChecks::Checked(std::size_t line) const {
    // at() bounds-checks the line.
    return checked_.at(line);
}

void HotkeyChecks::SetChecked(std::size_t line, bool checked) {
    checked_.at(line) = checked;
}

void HotkeyChecks::SelectAll() {
    std::fill(checked_.begin(), checked_.end(), true);
}

void HotkeyChecks::UnselectAll() {
    std::fill(checked_.begin(), checked_.end(), false);
}

void HotkeyChecks::SelectDefault() {
    for (std::size_t line = 0; line < checked_.size(); ++line) {
        checked_[line] = line < kDefaultHotkeyCount;
    }
}

bool HotkeyChecks::DefaultEnabled() const {
    for (std::size_t line = 0; line < checked_.size(); ++line) {
        if (checked_[line] != (line < kDefaultHotkeyCount)) {
            return true;
        }
    }
    return false;
}

std::u16string HotkeyChecks::HotkeyList() const {
    std::u16string list;
    for (std::size_t line = 0; line < checked_.size(); ++line) {
        if (checked_[line]) {
            // The candidate's own spelling is written, not the active text's letter case, so
            // "ctrl+a;" comes back as "Ctrl+A;".
            list += HotkeyCandidates()[line] + u";";
        }
    }
    return list;
}

std::vector<std::u16string> ShowHideHotkeyChoices() {
    const std::vector<std::u16string>& candidates = HotkeyCandidates();
    // The bare, Ctrl and Shift F-keys, which are the first 36 candidates.
    return {candidates.begin(), candidates.begin() + kShowHideNoneIndex};
}

std::optional<std::size_t> CurrentShowHideChoice(std::u16string_view showHideHotkey, std::u16string_view noneText) {
    const std::vector<std::u16string>& candidates = HotkeyCandidates();
    for (std::size_t i = 0; i < kShowHideNoneIndex; ++i) {
        // An exact comparison, unlike the hotkey list, so "ctrl+f1" does not select Ctrl+F1 here.
        if (candidates[i] == showHideHotkey) {
            return i;
        }
    }
    // Tested only after the offered choices, so a text naming one of them is never taken as
    // "None".
    if (showHideHotkey == noneText || TextToShortCut(showHideHotkey) == 0) {
        return kShowHideNoneIndex;
    }
    return std::nullopt;
}

}  // namespace norvane
