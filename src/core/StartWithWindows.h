// Starting Norvane when the user signs in: the per-user run entry that names this executable, read and changed
// through a small store so the rules are tested without a registry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvane {

// The value name of the run entry; the installer writes the same entry.
inline constexpr std::u16string_view kRunEntryName = u"Norvane";

// The per-user run entry named kRunEntryName.
class RunEntryStore {
  public:
    virtual ~RunEntryStore() = default;
    // The entry's command line, or nothing when there is none (or it cannot be read).
    virtual std::optional<std::u16string> Read() = 0;
    virtual bool Write(std::u16string_view command) = 0;
    // True when no entry is left.
    virtual bool Remove() = 0;
};

// The command line that starts the executable: its path in double quotes, so spaces cannot split it.
std::u16string RunEntryCommand(std::u16string_view executablePath);

// Whether a run entry's command starts this executable: its program (quoted, or up to the first space) names the
// same path, ignoring the case of ASCII letters and the kind of slash, as the file system does.
bool RunEntryStartsProgram(std::u16string_view command, std::u16string_view executablePath);

// Whether Norvane starts with Windows from this executable.
bool StartsWithWindows(RunEntryStore& store, std::u16string_view executablePath);

// Turns it off when the entry starts this executable, otherwise points the entry at this executable (an entry of
// another copy is replaced). The state afterwards, as read back from the store.
bool ToggleStartWithWindows(RunEntryStore& store, std::u16string_view executablePath);

}  // namespace norvane
