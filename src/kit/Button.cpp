// A push button.
#include "kit/Button.h"

namespace norvane::kit {

Button::Button(HWND parent, const RECT& units, const std::wstring& text, bool isDefault)
    : NativeControl(parent, units), isDefault_(isDefault) {
    // The default style is chosen at creation; SetDefault can change it later.
    CreateHandle(L"BUTTON", text, WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0);
}

void Button::SetDefault(bool isDefault) {
    isDefault_ = isDefault;
    // Passing TRUE redraws the button, so the new border shows at once.
    SendMessageW(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// Only a click notification runs OnClick, and only when a handler is set.
void Button::OnCommand(WORD code) {
    if (code == BN_CLICKED && OnClick) {
        OnClick();
    }
}

}  // namespace norvane::kit
