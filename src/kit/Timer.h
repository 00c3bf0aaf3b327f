// An owned timer with a callback: one-shot or periodic, stopped when its owner destroys it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "core/OneShotTimer.h"

namespace norvane::kit {

// A thread timer of the user-interface thread: the system posts WM_TIMER to the thread and DispatchMessage calls
// the callback, so it ticks in every message loop, modal ones included, and needs no window or timer id of the
// owner's. The callback may start, stop or destroy its own timer.
class Timer final : public OneShotTimer {
  public:
    explicit Timer(std::function<void()> callback);
    // A timer whose callback is given later, for an owner built after the timer it is handed.
    Timer() = default;
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Fires once after intervalMs; a pending expiry is replaced. The system raises short intervals to its minimum.
    void Start(std::uint32_t intervalMs) override;
    // Fires every intervalMs until stopped.
    void StartPeriodic(std::uint32_t intervalMs);
    void Stop() override;
    bool IsActive() const { return id_ != 0; }
    // Replaces the callback; an expiry already due calls the new one.
    void OnExpiry(std::function<void()> callback) { callback_ = std::move(callback); }

  private:
    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    void Arm(std::uint32_t intervalMs, bool periodic);

    std::function<void()> callback_;
    UINT_PTR id_ = 0;
    bool periodic_ = false;
};

}  // namespace norvane::kit
