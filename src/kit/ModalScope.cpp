// The thread's top-level windows disabled and stepped back from the topmost band for a modal window.
#include "kit/ModalScope.h"

#include <algorithm>
#include <utility>

namespace norvane::kit {
namespace {

bool OnThisThread(HWND window) {
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

bool IsOwnedBy(HWND window, HWND owner) {
    for (HWND above = GetWindow(window, GW_OWNER); above != nullptr; above = GetWindow(above, GW_OWNER)) {
        if (above == owner) {
            return true;
        }
    }
    return false;
}

std::vector<HWND> ThreadTopLevelWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            // Message-only windows take no input; only windows on the desktop count.
            if (GetAncestor(window, GA_PARENT) == GetDesktopWindow()) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The scopes that have begun and not ended, the innermost last.
std::vector<ModalScope*>& ActiveScopes() {
    static std::vector<ModalScope*> scopes;
    return scopes;
}

}  // namespace

ModalScope::ModalScope(HWND modal, HWND leftToSystem, std::function<void()> cancel)
    : modal_(modal),
      systemsOwn_(leftToSystem != nullptr ? GetAncestor(leftToSystem, GA_ROOT) : nullptr),
      cancel_(std::move(cancel)),
      focus_(GetFocus()),
      foreground_(GetForegroundWindow()) {
    const HWND systemsOwn = systemsOwn_;
    if (systemsOwn != nullptr) {
        brackets_.push_back(std::make_unique<StayOnTopBracket>(systemsOwn));
    }
    for (const HWND window : ThreadTopLevelWindows()) {
        if (window == modal || window == systemsOwn || !IsWindowEnabled(window) ||
            (modal != nullptr && IsOwnedBy(window, modal))) {
            continue;
        }
        brackets_.push_back(std::make_unique<StayOnTopBracket>(window));
        EnableWindow(window, FALSE);
        disabled_.push_back(window);
    }
    ActiveScopes().push_back(this);
}

ModalScope::~ModalScope() {
    End();
    // Back into the topmost band in the reverse order of leaving it, so their order there is kept.
    while (!brackets_.empty()) {
        brackets_.pop_back();
    }
}

void ModalScope::End() {
    if (ended_) {
        return;
    }
    ended_ = true;
    auto& scopes = ActiveScopes();
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
    for (const HWND window : disabled_) {
        if (IsWindow(window)) {
            EnableWindow(window, TRUE);
        }
    }
    ReturnFocus();
}

bool ModalScope::AnyActive() {
    return !ActiveScopes().empty();
}

HWND ModalScope::ModalWindow() {
    const auto& scopes = ActiveScopes();
    return scopes.empty() ? nullptr : scopes.back()->Window();
}

std::size_t ModalScope::CancelAll() {
    // A copy: ending a window may end its scope while this runs.
    const std::vector<ModalScope*> scopes = ActiveScopes();
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
        (*scope)->Cancel();
    }
    return scopes.size();
}

HWND ModalScope::Window() const {
    if (modal_ != nullptr) {
        return IsWindow(modal_) ? modal_ : nullptr;
    }
    // The window the system made for its modal loop: the visible, enabled window of this thread highest in the
    // z-order that is owned by the window given to the system (windows that are never activated do not count).
    for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        if (OnThisThread(window) && IsWindowVisible(window) && IsWindowEnabled(window) &&
            (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) == 0 &&
            (systemsOwn_ == nullptr || GetWindow(window, GW_OWNER) == systemsOwn_)) {
            return window;
        }
    }
    return nullptr;
}

void ModalScope::Cancel() const {
    if (cancel_) {
        cancel_();
    } else if (const HWND window = Window()) {
        EndDialog(window, IDCANCEL);
    }
}

void ModalScope::ReturnFocus() const {
    // Only the program that holds the foreground may hand it on; when the user has gone to another program
    // meanwhile, the focus stays there.
    const HWND foreground = GetForegroundWindow();
    if (foreground != nullptr && !OnThisThread(foreground)) {
        return;
    }
    if (focus_ != nullptr && IsWindow(focus_) && OnThisThread(focus_)) {
        const HWND root = GetAncestor(focus_, GA_ROOT);
        if (IsWindowVisible(root) && IsWindowEnabled(root) && IsWindowEnabled(focus_)) {
            if (GetForegroundWindow() != root) {
                SetForegroundWindow(root);
            }
            if (GetFocus() != focus_) {
                SetFocus(focus_);
            }
            return;
        }
    }
    // The focus was in another program (the program's main window never takes it): that program gets it back.
    if (foreground_ != nullptr && foreground_ != foreground && IsWindow(foreground_) && IsWindowVisible(foreground_) &&
        !OnThisThread(foreground_)) {
        SetForegroundWindow(foreground_);
    }
}

}  // namespace norvane::kit
