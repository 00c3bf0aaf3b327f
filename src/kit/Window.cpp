// The base of every window of the kit and its one window procedure.
#include "kit/Window.h"

#include <stdexcept>
#include <string>

#include "kit/ErrorBox.h"
#include "kit/NativeControl.h"
#include "kit/WindowDpi.h"

namespace norvane::kit {
namespace {

// A global atom names the property; looking it up by atom avoids a string comparison on every message.
LPCWSTR ObjectProperty() {
    static const ATOM atom = GlobalAddAtomW(L"KitWindowObject");
    return MAKEINTATOM(atom);
}

bool InThisProcess(HWND window) {
    DWORD processId = 0;
    // GetWindowThreadProcessId fills processId with the process that owns the window.
    GetWindowThreadProcessId(window, &processId);
    // FromHandle answers null for windows of other processes, whose property values are not
    // objects of this process.
    return processId == GetCurrentProcessId();
}

}  // namespace

Window::~Window() {
    if (handle_ != nullptr) {
        // The property goes first so that the messages DestroyWindow sends no longer reach this object, which is
        // half destroyed by now.
        RemovePropW(handle_, ObjectProperty());
        // The member vectors are destroyed after this body, so child windows receive WM_NCDESTROY
        // through DestroyWindow and detach before their objects are freed.
        DestroyWindow(std::exchange(handle_, nullptr));
    }
}

Window* Window::FromHandle(HWND window) {
    // Checking IsWindow first makes a stale or destroyed handle give null instead of a property
    // lookup.
    if (window == nullptr || !IsWindow(window) || !InThisProcess(window)) {
        return nullptr;
    }
    // Windows that never had the property set in WindowProc give null here, which WindowProc
    // treats as "not a kit window".
    return static_cast<Window*>(GetPropW(window, ObjectProperty()));
}

void Window::SetMarker(HWND window, LONG_PTR marker) {
    SetWindowLongPtrW(window, GWLP_USERDATA, marker);
}

LONG_PTR Window::GetMarker(HWND window) {
    return GetWindowLongPtrW(window, GWLP_USERDATA);
}

void Window::Create(const WindowClass& windowClass, const WindowCreateParams& params) {
    if (handle_ != nullptr) {
        throw std::logic_error("The window has already been created.");
    }
    const bool child = (params.Style & WS_CHILD) != 0;
    // this travels as lpCreateParams; WindowProc stores it and sets handle_ on WM_NCCREATE, before
    // CreateWindowExW returns, so Create never assigns handle_ itself.
    const HWND created =
        CreateWindowExW(params.ExStyle, MAKEINTATOM(windowClass.Atom()), params.Title.c_str(), params.Style, params.X,
                        params.Y, params.Width, params.Height, params.ParentOrOwner,
                        child ? reinterpret_cast<HMENU>(params.Id) : nullptr, GetModuleHandleW(nullptr), this);
    if (created == nullptr) {
        throw std::runtime_error("Cannot create a window (error " + std::to_string(GetLastError()) + ").");
    }
}

void Window::SetBounds(const RECT& units) {
    bounds_ = units;
    hasBounds_ = true;
    if (handle_ == nullptr) {
        return;
    }
    const Window* parent = FromHandle(GetParent(handle_));
    // A child follows its kit parent's density, otherwise the window's own; at 144 DPI a left edge
    // of 10 units lands at 15 pixels.
    const RECT pixels = ScaleRect(units, parent != nullptr ? parent->Dpi() : DpiOf(handle_));
    SetWindowPos(handle_, nullptr, pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::ApplyDpi(UINT dpi) {
    dpi_ = dpi;
    if (handle_ == nullptr) {
        return;
    }
    // Only direct children are walked, sibling by sibling; deeper levels are reached through the
    // recursive ApplyDpi call on each child window.
    for (HWND child = GetWindow(handle_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (NativeControl* control = NativeControl::FromHandle(child)) {
            control->ApplyDpi(dpi);
        } else if (Window* window = FromHandle(child)) {
            // This window's dpi_ was set above, so the SetBounds call below scales the child's
            // 96-DPI bounds at the new density.
            window->dpi_ = dpi;
            if (window->hasBounds_) {
                window->SetBounds(window->bounds_);
            }
            window->ApplyDpi(dpi);
        }
    }
    // OnDpiChanged runs after every child has been laid out again, so an override sees their final
    // positions.
    OnDpiChanged(dpi);
    InvalidateRect(handle_, nullptr, TRUE);
}

void Window::Adopt(std::unique_ptr<NativeControl> control) {
    controls_.push_back(std::move(control));
}

void Window::Adopt(std::unique_ptr<Window> child) {
    children_.push_back(std::move(child));
}

void Window::Detach() {
    // Removing the property makes any later message for the dying handle fall through to
    // DefWindowProcW in WindowProc.
    RemovePropW(handle_, ObjectProperty());
    handle_ = nullptr;
    OnDestroyed();
}

LRESULT Window::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(handle_, message, wParam, lParam);
}

void Window::On(UINT message, MessageHandler handler) {
    // A linear search keeps one entry per message; replacing an entry in place keeps the order of
    // earlier registrations.
    for (auto& [registered, existing] : handlers_) {
        if (registered == message) {
            existing = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(message, std::move(handler));
}

const Window::MessageHandler* Window::HandlerOf(UINT message) const {
    for (const auto& [registered, handler] : handlers_) {
        // An entry holding an empty function is skipped, so registering an empty handler hands the
        // message back to HandleMessage.
        if (registered == message && handler) {
            return &handler;
        }
    }
    return nullptr;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // For a control notification lParam is the sending control's handle; when no control
            // object matches, the message goes on to DefaultProc.
            if (NativeControl* control = NativeControl::FromHandle(reinterpret_cast<HWND>(lParam))) {
                control->OnCommand(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (NativeControl* control = NativeControl::FromHandle(header->hwndFrom)) {
                return control->OnNotify(*header);
            }
            break;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            // lParam holds the suggested rectangle in screen pixels; the window is moved first so
            // its children are laid out inside the new size.
            SetWindowPos(handle_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            // HIWORD(wParam) is the new vertical DPI, which the kit uses as the window's density.
            ApplyDpi(HIWORD(wParam));
            return 0;
        }
        default:
            break;
    }
    return DefaultProc(message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // Messages that arrive before WM_NCCREATE find no property yet and get plain
        // DefWindowProcW below.
        auto* self = static_cast<Window*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self != nullptr) {
            self->handle_ = window;
            self->dpi_ = DpiOf(window);
            // self is null when CreateWindowExW was called without a Window object; such windows
            // of the class only get default processing.
            SetPropW(window, ObjectProperty(), self);
        }
    }
    Window* self = FromHandle(window);
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    // RunGuarded reports false when the handler did not finish; the result then falls back to 0.
    const bool handled = RunGuarded(window, [&] {
        if (const MessageHandler* handler = self->HandlerOf(message)) {
            // A registered handler takes precedence, and HandleMessage is not called for that
            // message unless the handler calls it.
            result = (*handler)(wParam, lParam);
        } else {
            result = self->HandleMessage(message, wParam, lParam);
        }
    });
    if (!handled) {
        // A failed paint would be asked for again at once, and show the error box again and again.
        if (message == WM_PAINT) {
            ValidateRect(window, nullptr);
        }
        result = 0;
    }
    // The destructor removes the property before DestroyWindow, so a window destroyed by ~Window
    // fails this check and its half-destroyed object never reaches the virtual OnDestroyed.
    if (message == WM_NCDESTROY && FromHandle(window) == self) {
        // Detach calls the virtual OnDestroyed, which may throw, so it runs guarded as well.
        RunGuarded(nullptr, [self] { self->Detach(); });
    }
    return result;
}

}  // namespace norvane::kit
