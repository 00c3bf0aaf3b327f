// Message boxes for problems the program detects itself.
#include "kit/MessageBoxes.h"

#include <utility>

#include "kit/ModalScope.h"

namespace norvane::kit {
namespace {

MessageBoxes::Shower& CurrentShower() {
    static MessageBoxes::Shower shower;
    return shower;
}

}  // namespace

int MessageBoxes::Show(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
    // The system disables the owner; the program's other windows are disabled as for a dialog, and a topmost owner
    // steps back so that it does not cover its own message box.
    const ModalScope scope(nullptr, owner);
    // Norvane's own windows are never activated, so a box they own would open behind the user's program; the box
    // asks for the foreground itself, which the system grants to the program that just received the user's input.
    flags |= MB_SETFOREGROUND;
    if (CurrentShower()) {
        return CurrentShower()(owner, text, caption, flags);
    }
    return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

void MessageBoxes::Warning(HWND owner, const std::wstring& text, const std::wstring& caption) {
    Show(owner, text, caption, MB_OK | MB_ICONWARNING);
}

bool MessageBoxes::Confirm(HWND owner, const std::wstring& text, const std::wstring& caption) {
    return Show(owner, text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

bool MessageBoxes::Question(HWND owner, const std::wstring& text, const std::wstring& caption) {
    return Show(owner, text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

void MessageBoxes::Error(HWND owner, const std::wstring& text, const std::wstring& caption) {
    Show(owner, text, caption, MB_OK | MB_ICONERROR);
}

void MessageBoxes::Information(HWND owner, const std::wstring& text, const std::wstring& caption) {
    Show(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}

MessageBoxes::Shower MessageBoxes::SetShower(Shower shower) {
    return std::exchange(CurrentShower(), std::move(shower));
}

}  // namespace norvane::kit
