// Thread timers routed to their Timer objects.
#include "kit/Timer.h"

#include <unordered_map>

#include "kit/ErrorBox.h"

namespace norvane::kit {
namespace {

// The live timers of the user-interface thread by their system ids. A WM_TIMER already posted for a timer that
// has been stopped or destroyed meanwhile finds nothing here and is ignored.
std::unordered_map<UINT_PTR, Timer*>& LiveTimers() {
    static std::unordered_map<UINT_PTR, Timer*> timers;
    return timers;
}

}  // namespace

Timer::Timer(std::function<void()> callback) : callback_(std::move(callback)) {}

Timer::~Timer() {
    Stop();
}

void Timer::Start(std::uint32_t intervalMs) {
    Arm(intervalMs, false);
}

void Timer::StartPeriodic(std::uint32_t intervalMs) {
    Arm(intervalMs, true);
}

void Timer::Arm(std::uint32_t intervalMs, bool periodic) {
    Stop();
    // Without a window the system picks the id; SetTimer with an old id would make a second timer, not reset it.
    id_ = SetTimer(nullptr, 0, intervalMs, &Timer::TimerProc);
    periodic_ = periodic;
    if (id_ != 0) {
        LiveTimers()[id_] = this;
    }
}

void Timer::Stop() {
    if (id_ == 0) {
        return;
    }
    KillTimer(nullptr, id_);
    LiveTimers().erase(id_);
    id_ = 0;
}

void CALLBACK Timer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = LiveTimers().find(id);
    if (found == LiveTimers().end()) {
        return;
    }
    Timer* timer = found->second;
    if (!timer->periodic_) {
        timer->Stop();
    }
    // The callback may destroy the timer: nothing of it is touched afterwards. A timer procedure is a boundary
    // with the system like a window procedure: an exception ends in the error box there.
    const std::function<void()> callback = timer->callback_;
    RunGuarded(nullptr, callback);
}

}  // namespace norvane::kit
