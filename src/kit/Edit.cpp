// A single-line edit control.
#include "kit/Edit.h"

namespace norvane::kit {

Edit::Edit(HWND parent, const RECT& units, const EditOptions& options) : NativeControl(parent, units) {
    DWORD style = WS_TABSTOP | ES_AUTOHSCROLL;
    // A nonzero PasswordChar both hides the text and, once the handle exists, sets which character
    // is shown.
    if (options.PasswordChar != 0) {
        style |= ES_PASSWORD;
    }
    if (options.UpperCase) {
        style |= ES_UPPERCASE;
    }
    if (options.ReadOnly) {
        style |= ES_READONLY;
    }
    // The extra style draws the sunken border around the field.
    CreateHandle(L"EDIT", L"", style, WS_EX_CLIENTEDGE);
    if (options.PasswordChar != 0) {
        SendMessageW(Handle(), EM_SETPASSWORDCHAR, options.PasswordChar, 0);
    }
    // Zero or a negative MaxLength leaves the system's limit in place.
    if (options.MaxLength > 0) {
        SendMessageW(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(options.MaxLength), 0);
    }
}

void Edit::SelectAll() {
    // Start 0 and end -1 select the whole text.
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void Edit::OnCommand(WORD code) {
    if (code == EN_CHANGE && OnChange) {
        OnChange();
    }
}

}  // namespace norvane::kit
