// A modal dialog built in code.
#include "kit/Dialog.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "kit/Foreground.h"
#include "kit/MessageLoop.h"
#include "kit/ModalScope.h"
#include "kit/Panel.h"
#include "kit/WindowDpi.h"

namespace norvane::kit {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

const WindowClass& DialogClass() {
    static const WindowClass windowClass(
        WindowClassOptions{.Name = L"KitDialog", .Style = CS_DBLCLKS, .Background = GetSysColorBrush(COLOR_BTNFACE)});
    return windowClass;
}

bool IsTopmost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The visible window right above window in the z-order, the dialog not counted.
HWND VisibleWindowAbove(HWND window, HWND dialog) {
    if (window == nullptr) {
        return nullptr;
    }
    HWND above = GetWindow(window, GW_HWNDPREV);
    while (above != nullptr && (above == dialog || !IsWindowVisible(above))) {
        above = GetWindow(above, GW_HWNDPREV);
    }
    return above;
}

// The modal state of one ShowModal: the program's other windows disabled and stepped back from the topmost band
// (ModalScope), the dialog owned by its owner while it shows. On the way out the windows are enabled and the focus
// handed back before the dialog hides, so the system does not activate some other program's window; then the owner
// goes back to its place in the z-order.
class ModalSession {
  public:
    ModalSession(HWND owner, HWND dialog, bool& showing, std::function<void()> cancel)
        : owner_(owner),
          dialog_(dialog),
          showing_(showing),
          scope_(dialog, nullptr, std::move(cancel)),
          above_(VisibleWindowAbove(owner, dialog)) {
        if (owner_ != nullptr) {
            SetWindowLongPtrW(dialog_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_));
        }
        showing_ = true;
    }
    ~ModalSession() {
        showing_ = false;
        scope_.End();
        if (IsWindow(dialog_)) {
            ShowWindow(dialog_, SW_HIDE);
            // A hidden window still owned by a topmost owner keeps Wine from putting that owner back in the
            // topmost band; the dialog is owned only while it shows.
            SetWindowLongPtrW(dialog_, GWLP_HWNDPARENT, 0);
        }
        if (owner_ != nullptr && IsWindow(owner_)) {
            // Placing a window behind a topmost one would make it topmost too.
            const bool keepAbove = above_ != nullptr && IsWindow(above_) && !(IsTopmost(above_) && !IsTopmost(owner_));
            SetWindowPos(owner_, keepAbove ? above_ : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
    }
    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;

  private:
    HWND owner_;
    HWND dialog_;
    bool& showing_;
    ModalScope scope_;
    HWND above_;
};

}  // namespace

Dialog::Dialog(HWND owner, std::wstring caption, SIZE clientUnits)
    : owner_(owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr),
      caption_(std::move(caption)),
      clientUnits_(clientUnits) {}

void Dialog::EnsureCreated() {
    if (Handle() != nullptr) {
        return;
    }
    RECT start{};
    if (owner_ != nullptr) {
        GetWindowRect(owner_, &start);
    }
    // Created where it will show, so the window starts at that monitor's density.
    Create(DialogClass(), WindowCreateParams{.Title = caption_,
                                             .Style = kStyle,
                                             .ExStyle = kExStyle,
                                             .ParentOrOwner = owner_,
                                             .X = start.left,
                                             .Y = start.top,
                                             .Width = 100,
                                             .Height = 100});
    PlaceCentred();
    Build();
}

void Dialog::PlaceCentred() {
    const UINT dpi = Dpi();
    const SIZE client = ScaleSize(clientUnits_, dpi);
    RECT frame{0, 0, client.cx, client.cy};
    // The subclass may have changed the frame's style since creation.
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)), dpi);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    const HWND reference = owner_ != nullptr && !centredOnScreen_ ? owner_ : Handle();
    GetMonitorInfoW(MonitorFromWindow(reference, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT around = centredOnScreen_ ? monitor.rcMonitor : monitor.rcWork;
    if (!centredOnScreen_ && owner_ != nullptr && IsWindowVisible(owner_) && !IsIconic(owner_)) {
        GetWindowRect(owner_, &around);
    }
    const RECT& work = monitor.rcWork;
    const int left = std::clamp<int>((around.left + around.right - width) / 2, work.left,
                                     std::max<int>(work.left, work.right - width));
    const int top = std::clamp<int>((around.top + around.bottom - height) / 2, work.top,
                                    std::max<int>(work.top, work.bottom - height));
    SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

Label& Dialog::AddLabel(const RECT& units) {
    Panel& panel = Add<Panel>(units, PanelStyle{.Background = GetSysColor(COLOR_BTNFACE), .BorderUnits = 0});
    Label& label = panel.AddControl<Label>();
    label.SetBounds(RECT{0, 0, units.right - units.left, units.bottom - units.top});
    return label;
}

void Dialog::SetCentredOnScreen() {
    centredOnScreen_ = true;
    if (Handle() != nullptr) {
        PlaceCentred();
    }
}

void Dialog::SetDefaultButton(Button* button) {
    if (defaultButton_ != nullptr && defaultButton_ != button) {
        defaultButton_->SetDefault(false);
    }
    defaultButton_ = button;
    if (defaultButton_ != nullptr) {
        defaultButton_->SetDefault(true);
    }
}

ModalResult Dialog::ShowModal() {
    EnsureCreated();
    if (showing_) {
        throw std::logic_error("The dialog is already showing.");
    }
    result_ = ModalResult::None;
    // Cancelled from outside (the program closing while the dialog shows), it ends as Cancel without asking CanClose.
    const ModalSession session(owner_, Handle(), showing_, [this] { EndModal(ModalResult::Cancel); });
    const MessageLoop::DialogScope dialogScope(Handle());
    ShowWindow(Handle(), SW_SHOW);
    BringToForeground(Handle());
    if (const HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE)) {
        SetFocus(first);
    }
    RunLoop();
    return result_;
}

void Dialog::RunLoop() {
    while (result_ == ModalResult::None && Handle() != nullptr) {
        MSG message{};
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The quit request belongs to the outer loop: pass it on.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) {
            break;
        }
        MessageLoop::Process(message);
    }
    if (result_ == ModalResult::None) {
        result_ = ModalResult::Cancel;
    }
}

void Dialog::EndModal(ModalResult result) {
    result_ = result;
    // Wakes the modal loop if this was called from outside a message.
    if (Handle() != nullptr) {
        PostMessageW(Handle(), WM_NULL, 0, 0);
    }
}

void Dialog::RequestEnd(ModalResult result) {
    if (showing_ && CanClose(result)) {
        EndModal(result);
    }
}

LRESULT Dialog::Activate(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Handle(), focus)) {
            lastFocus_ = focus;
        }
        return Window::HandleMessage(WM_ACTIVATE, wParam, lParam);
    }
    // The default puts the focus on the frame; the control that had it gets it back, the first one at first.
    const LRESULT result = Window::HandleMessage(WM_ACTIVATE, wParam, lParam);
    if (HIWORD(wParam) == 0) {
        const bool lastStillThere = lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_) &&
                                    IsWindowEnabled(lastFocus_) && IsWindowVisible(lastFocus_);
        if (const HWND target = lastStillThere ? lastFocus_ : GetNextDlgTabItem(Handle(), nullptr, FALSE)) {
            SetFocus(target);
        }
    }
    return result;
}

void Dialog::OnDpiChanged(UINT /*dpi*/) {
    PlaceCentred();
}

LRESULT Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            RequestEnd(ModalResult::Cancel);
            return 0;
        case WM_ACTIVATE:
            return Activate(wParam, lParam);
        case DM_GETDEFID:
            if (defaultButton_ != nullptr && defaultButton_->Handle() != nullptr) {
                return MAKELRESULT(defaultButton_->Id(), DC_HASDEFID);
            }
            return 0;
        case WM_COMMAND: {
            if (lParam == 0) {
                // From the keyboard through IsDialogMessage: Esc, or Enter when there is no default button.
                if (LOWORD(wParam) == IDCANCEL) {
                    RequestEnd(ModalResult::Cancel);
                } else if (LOWORD(wParam) == IDOK) {
                    RequestEnd(ModalResult::Ok);
                }
                return 0;
            }
            const LRESULT result = Window::HandleMessage(message, wParam, lParam);
            const auto* button = dynamic_cast<Button*>(NativeControl::FromHandle(reinterpret_cast<HWND>(lParam)));
            if (button != nullptr && HIWORD(wParam) == BN_CLICKED && button->GetModalResult() != ModalResult::None) {
                RequestEnd(button->GetModalResult());
            }
            return result;
        }
        default:
            break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace norvane::kit
