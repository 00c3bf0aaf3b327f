// The run entry's command line and the toggle of the Settings menu.
#include "core/StartWithWindows.h"

#include <algorithm>

namespace norvane {
namespace {

// This is applied to both sides of the comparison. Only ASCII capitals are lowered, and "/"
// becomes "\", so "C:/App/N.EXE" matches "c:\app\n.exe".
char16_t FoldPathUnit(char16_t unit) {
    if (unit >= u'A' && unit <= u'Z') {
        return static_cast<char16_t>(unit - u'A' + u'a');
    }
    return unit == u'/' ? u'\\' : unit;
}

// Leading spaces are skipped. A quoted program runs to the closing quote, or to the end when there
// is none; an unquoted one runs to the first space. Example: `  "C:\A B\n.exe" /x` gives `C:\A
// B\n.exe`.
std::u16string_view ProgramOf(std::u16string_view command) {
    const std::size_t start = command.find_first_not_of(u' ');
    if (start == std::u16string_view::npos) {
        return {};
    }
    command.remove_prefix(start);
    if (command.front() == u'"') {
        command.remove_prefix(1);
        return command.substr(0, command.find(u'"'));
    }
    return command.substr(0, command.find(u' '));
}

}  // namespace

std::u16string RunEntryCommand(std::u16string_view executablePath) {
    std::u16string command;
    command.reserve(executablePath.size() + 2);
    command.push_back(u'"');
    command.append(executablePath);
    command.push_back(u'"');
    return command;
}

bool RunEntryStartsProgram(std::u16string_view command, std::u16string_view executablePath) {
    const std::u16string_view program = ProgramOf(command);
    // An entry whose program is empty never counts, even for an empty path.
    return !program.empty() && std::ranges::equal(program, executablePath, {}, FoldPathUnit, FoldPathUnit);
}

bool StartsWithWindows(RunEntryStore& store, std::u16string_view executablePath) {
    const std::optional<std::u16string> command = store.Read();
    return command && RunEntryStartsProgram(*command, executablePath);
}

// The results of Remove and Write are not used; reading the state back makes a failed change show
// as the unchanged state.
bool ToggleStartWithWindows(RunEntryStore& store, std::u16string_view executablePath) {
    if (StartsWithWindows(store, executablePath)) {
        store.Remove();
    } else {
        store.Write(RunEntryCommand(executablePath));
    }
    return StartsWithWindows(store, executablePath);
}

}  // namespace norvane
