// A row of tabs.
#include "kit/TabControl.h"

#include <commctrl.h>

#include <iterator>

#include "kit/WindowDpi.h"

namespace norvane::kit {

TabControl::TabControl(HWND parent, const RECT& units, const TabStyle& style)
    : NativeControl(parent, units), style_(style) {
    // Tabs get a fixed width only when a positive width is given in units.
    const bool fixedWidth = style.ItemWidthUnits > 0;
    // WS_CLIPSIBLINGS keeps the tab control from painting over the page controls that overlap it.
    CreateHandle(WC_TABCONTROLW, L"",
                 WS_TABSTOP | WS_CLIPSIBLINGS | (style.Buttons ? TCS_BUTTONS : 0) | (fixedWidth ? TCS_FIXEDWIDTH : 0),
                 0);
    ApplyItemSize();
}

void TabControl::ApplyItemSize() {
    // When both sizes are zero the message is not sent, and the tabs size themselves to their text
    // and font.
    if (style_.ItemWidthUnits > 0 || style_.ItemHeightUnits > 0) {
        // A zero height keeps the height the font gives.
        SendMessageW(Handle(), TCM_SETITEMSIZE, 0,
                     MAKELPARAM(Scale(style_.ItemWidthUnits, Dpi()), Scale(style_.ItemHeightUnits, Dpi())));
    }
}

void TabControl::ApplyDpi(UINT dpi) {
    NativeControl::ApplyDpi(dpi);
    // The item size is given in pixels, so it is set again for the new density.
    ApplyItemSize();
}

int TabControl::AddTab(const std::wstring& caption) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(caption.c_str());
    // Inserting at TabCount appends the tab; the result is its index, or −1 on failure.
    return static_cast<int>(
        SendMessageW(Handle(), TCM_INSERTITEMW, static_cast<WPARAM>(TabCount()), reinterpret_cast<LPARAM>(&item)));
}

void TabControl::SetCaption(int index, const std::wstring& caption) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(caption.c_str());
    SendMessageW(Handle(), TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

std::wstring TabControl::Caption(int index) const {
    // A caption longer than 255 characters comes back cut short.
    wchar_t buffer[256]{};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(std::size(buffer));
    SendMessageW(Handle(), TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    // item.pszText is read rather than buffer, since the control may point it at text of its own.
    return std::wstring(item.pszText);
}

RECT TabControl::ItemRect(int index) const {
    RECT item{};
    SendMessageW(Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return item;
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
    // The window rectangle is moved into the parent's client coordinates, and TCM_ADJUSTRECT with
    // FALSE shrinks it to the display area below the tabs, where a page's controls belong.
    MapWindowPoints(HWND_DESKTOP, Parent(), reinterpret_cast<POINT*>(&area), 2);
    SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

LRESULT TabControl::OnNotify(const NMHDR& header) {
    // Only a selection change is passed on; every notification returns 0.
    if (header.code == TCN_SELCHANGE && OnSelectionChange) {
        OnSelectionChange();
    }
    return 0;
}

}  // namespace norvane::kit
