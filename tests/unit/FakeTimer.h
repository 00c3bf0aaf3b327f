// A OneShotTimer on a virtual millisecond clock, fired by the test instead of by the operating system.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/OneShotTimer.h"

namespace norvane::test {

class FakeTimer : public OneShotTimer {
  public:
    struct Call {
        bool IsStart = false;
        std::uint32_t IntervalMs = 0;
        std::int64_t At = 0;
    };

    void Start(std::uint32_t intervalMs) override;
    void Stop() override;

    // What an expiry runs, normally the engine's TimerGenTimer.
    void OnExpiry(std::function<void()> callback) { onExpiry_ = std::move(callback); }

    std::int64_t Now() const { return now_; }
    bool Armed() const { return armed_; }
    // The interval of the latest Start.
    std::uint32_t Interval() const { return interval_; }
    std::int64_t Deadline() const { return deadline_; }
    const std::vector<Call>& Calls() const { return calls_; }
    // The intervals of every Start so far, in order.
    std::vector<std::uint32_t> StartIntervals() const;

    // Moves the clock on by `ms`, firing each expiry that falls due on the way at its own instant.
    void Advance(std::int64_t ms);
    // Jumps to the pending expiry and fires it; false when nothing is armed.
    bool FireNext();
    // Fires expiries until the timer stays disarmed. A test fails rather than hangs when that never happens.
    void RunUntilIdle(int maxExpiries = 100000);

  private:
    void Fire();

    std::function<void()> onExpiry_;
    std::int64_t now_ = 0;
    std::int64_t deadline_ = 0;
    std::uint32_t interval_ = 0;
    bool armed_ = false;
    std::vector<Call> calls_;
};

}  // namespace norvane::test
