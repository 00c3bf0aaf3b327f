// Takes a topmost window out of the topmost band for the lifetime of the bracket.
#include "kit/StayOnTopBracket.h"

namespace norvane::kit {
namespace {

constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

}  // namespace

StayOnTopBracket::StayOnTopBracket(HWND window) {
    const HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
    if (root != nullptr && (GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
        window_ = root;
        SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
    }
}

StayOnTopBracket::~StayOnTopBracket() {
    if (window_ != nullptr && IsWindow(window_)) {
        SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
    }
}

}  // namespace norvane::kit
