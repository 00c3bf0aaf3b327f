// A row of tabs.
#include "kit/TabControl.h"

#include <commctrl.h>

namespace norvane::kit {

TabControl::TabControl(HWND parent, const RECT& units) : NativeControl(parent, units) {
    CreateHandle(WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPSIBLINGS, 0);
}

int TabControl::AddTab(const std::wstring& caption) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(caption.c_str());
    return static_cast<int>(
        SendMessageW(Handle(), TCM_INSERTITEMW, static_cast<WPARAM>(TabCount()), reinterpret_cast<LPARAM>(&item)));
}

int TabControl::TabCount() const {
    return static_cast<int>(SendMessageW(Handle(), TCM_GETITEMCOUNT, 0, 0));
}

int TabControl::SelectedIndex() const {
    return static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
}

void TabControl::Select(int index) {
    SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

RECT TabControl::PageRect() const {
    RECT area{};
    GetWindowRect(Handle(), &area);
    MapWindowPoints(HWND_DESKTOP, Parent(), reinterpret_cast<POINT*>(&area), 2);
    SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

LRESULT TabControl::OnNotify(const NMHDR& header) {
    if (header.code == TCN_SELCHANGE && OnSelectionChange) {
        OnSelectionChange();
    }
    return 0;
}

}  // namespace norvane::kit
