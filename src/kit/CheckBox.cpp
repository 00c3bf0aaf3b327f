// A check box with a caption.
#include "kit/CheckBox.h"

namespace norvane::kit {

CheckBox::CheckBox(HWND parent, const RECT& units, const std::wstring& text, bool checked)
    : NativeControl(parent, units) {
    // The auto style lets the control toggle itself on a click, so the state lives in the window
    // and Checked reads it back.
    CreateHandle(L"BUTTON", text, WS_TABSTOP | BS_AUTOCHECKBOX, 0);
    // This must run after CreateHandle, since it sends to the new handle.
    SetChecked(checked);
}

bool CheckBox::Checked() const {
    // Indeterminate reads as unchecked.
    return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked) {
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::OnCommand(WORD code) {
    if (code == BN_CLICKED && OnClick) {
        OnClick();
    }
}

}  // namespace norvane::kit
