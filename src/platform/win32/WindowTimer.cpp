// A one-shot timer on a window's WM_TIMER, identified by its id.
#include "platform/win32/WindowTimer.h"

namespace norvane {

void WindowTimer::Start(std::uint32_t intervalMs) {
    // SetTimer on an existing id replaces its interval; the system raises anything below its minimum to it.
    armed_ = SetTimer(window_, id_, intervalMs, nullptr) != 0;
}

void WindowTimer::Stop() {
    if (armed_ && IsWindow(window_)) {
        KillTimer(window_, id_);
    }
    armed_ = false;
}

}  // namespace norvane
