// A one-shot timer on a window's WM_TIMER, identified by its id.
#pragma once

#include <windows.h>

#include "core/OneShotTimer.h"

namespace norvane {

// The owner's window procedure calls the timer's handler on WM_TIMER with this id; the timer itself only arms and
// disarms. The timer dies with the window.
class WindowTimer final : public OneShotTimer {
  public:
    WindowTimer(HWND window, UINT_PTR id) : window_(window), id_(id) {}
    ~WindowTimer() override { Stop(); }
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    void Start(std::uint32_t intervalMs) override;
    void Stop() override;
    bool IsArmed() const { return armed_; }
    UINT_PTR Id() const { return id_; }

  private:
    HWND window_;
    UINT_PTR id_;
    bool armed_ = false;
};

}  // namespace norvane
