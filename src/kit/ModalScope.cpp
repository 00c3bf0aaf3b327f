// The thread's top-level windows disabled and stepped back from the topmost band for a modal window.
#include "kit/ModalScope.h"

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

}  // namespace

ModalScope::ModalScope(HWND modal, HWND leftToSystem) : focus_(GetFocus()), foreground_(GetForegroundWindow()) {
    const HWND systemsOwn = leftToSystem != nullptr ? GetAncestor(leftToSystem, GA_ROOT) : nullptr;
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
    for (const HWND window : disabled_) {
        if (IsWindow(window)) {
            EnableWindow(window, TRUE);
        }
    }
    ReturnFocus();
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
