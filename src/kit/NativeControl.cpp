// The base of the standard controls the kit creates in code.
#include "kit/NativeControl.h"

#include <commctrl.h>

#include <stdexcept>
#include <utility>

#include "kit/Fonts.h"
#include "kit/Window.h"
#include "kit/WindowDpi.h"

namespace norvane::kit {
namespace {

// The global atom is added once and then used as the property name that ties a control's window to
// its NativeControl object.
LPCWSTR ObjectProperty() {
    static const ATOM atom = GlobalAddAtomW(L"KitControlObject");
    return MAKEINTATOM(atom);
}

UINT NextId() {
    // Ids above IDOK..IDHELP, below the range WM_COMMAND's 16-bit id field can carry.
    static UINT next = 1000;
    const UINT id = next;
    // Ids run from 1000 through 0xF000 and then wrap: after 0xF000 is handed out, the next id is
    // 1000 again.
    next = next >= 0xF000 ? 1000 : next + 1;
    return id;
}

void EnsureCommonControls() {
    // The static initializer runs InitCommonControlsEx only on the first call; its result is not
    // checked.
    static const bool done = [] {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX),
                                  ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)done;
}

}  // namespace

NativeControl::NativeControl(HWND parent, const RECT& units) : parent_(parent), bounds_(units), id_(NextId()) {
    const Window* owner = Window::FromHandle(parent);
    // Uses the owning Window's density when the parent is one of the kit's windows, otherwise asks
    // the parent handle.
    dpi_ = owner != nullptr ? owner->Dpi() : DpiOf(parent);
}

NativeControl::~NativeControl() {
    DestroyHandle();
}

void NativeControl::CreateHandle(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle) {
    EnsureCommonControls();
    const RECT pixels = ScaleRect(bounds_, dpi_);
    // For a child window the HMENU argument carries the control id, which the parent then sees in
    // WM_COMMAND; WS_CHILD and WS_VISIBLE are always added to the given style.
    handle_ = CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, pixels.left, pixels.top,
                              pixels.right - pixels.left, pixels.bottom - pixels.top, parent_,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id_)), GetModuleHandleW(nullptr), nullptr);
    if (handle_ == nullptr) {
        throw std::runtime_error("Cannot create a control (error " + std::to_string(GetLastError()) + ").");
    }
    // Until this property is set, FromHandle returns null for the new window.
    SetPropW(handle_, ObjectProperty(), this);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts::Ui(Fonts::kDefaultPoints, dpi_)), FALSE);
}

void NativeControl::DestroyHandle() {
    // Clearing handle_ first makes a second call do nothing, and the property check destroys the
    // window only while it still belongs to this object.
    const HWND handle = std::exchange(handle_, nullptr);
    // The parent may have taken the control with it already.
    if (handle != nullptr && IsWindow(handle) && GetPropW(handle, ObjectProperty()) == this) {
        RemovePropW(handle, ObjectProperty());
        DestroyWindow(handle);
    }
}

NativeControl* NativeControl::FromHandle(HWND window) {
    if (window == nullptr || !IsWindow(window)) {
        return nullptr;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // The property is read only for windows of this process, because a pointer stored by another
    // process would mean nothing here.
    return processId == GetCurrentProcessId() ? static_cast<NativeControl*>(GetPropW(window, ObjectProperty()))
                                              : nullptr;
}

std::wstring NativeControl::Text() const {
    const int length = GetWindowTextLengthW(handle_);
    // One extra character for the terminator; the resize keeps only what was copied, since the
    // reported length may be larger than the text.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(handle_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void NativeControl::SetText(const std::wstring& text) {
    SetWindowTextW(handle_, text.c_str());
}

void NativeControl::Enable(bool enabled) {
    EnableWindow(handle_, enabled ? TRUE : FALSE);
}

bool NativeControl::IsEnabled() const {
    return IsWindowEnabled(handle_) != FALSE;
}

void NativeControl::Focus() {
    SetFocus(handle_);
}

void NativeControl::SetVisible(bool visible) {
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

void NativeControl::SetBounds(const RECT& units) {
    bounds_ = units;
    const RECT pixels = ScaleRect(bounds_, dpi_);
    SetWindowPos(handle_, nullptr, pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeControl::ApplyDpi(UINT dpi) {
    // Font and placement are both redone at the new density, starting from the stored 96-DPI
    // bounds.
    dpi_ = dpi;
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts::Ui(Fonts::kDefaultPoints, dpi_)), FALSE);
    SetBounds(bounds_);
}

}  // namespace norvane::kit
