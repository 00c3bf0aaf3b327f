// A multi-line edit control whose word wrap can be switched.
#include "kit/Memo.h"

namespace norvane::kit {

Memo::Memo(HWND parent, const RECT& units, bool wordWrap) : NativeControl(parent, units), wordWrap_(wordWrap) {
    Build(L"");
}

void Memo::Build(const std::wstring& text) {
    DWORD style = WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
    if (!wordWrap_) {
        style |= WS_HSCROLL | ES_AUTOHSCROLL;
    }
    CreateHandle(L"EDIT", text, style, WS_EX_CLIENTEDGE);
    // Zero lifts the limit to the largest a multi-line edit control takes.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

void Memo::SetWordWrap(bool wordWrap) {
    if (wordWrap == wordWrap_) {
        return;
    }
    const std::wstring text = Text();
    const bool enabled = IsEnabled();
    const bool focused = GetFocus() == Handle();
    const HWND previous = GetWindow(Handle(), GW_HWNDPREV);
    wordWrap_ = wordWrap;
    DestroyHandle();
    Build(text);
    // Keep the tab order: the new control takes the old one's place in the z-order.
    SetWindowPos(Handle(), previous != nullptr ? previous : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Enable(enabled);
    if (focused) {
        Focus();
    }
}

void Memo::OnCommand(WORD code) {
    if (code == EN_CHANGE && OnChange) {
        OnChange();
    }
}

}  // namespace norvane::kit
