// A OneShotTimer on a virtual millisecond clock.
#include "FakeTimer.h"

#include <gtest/gtest.h>

namespace norvane::test {

// Each Start is logged with the clock reading at the call, and the deadline counts from now_, so a
// restart before expiry moves the deadline rather than keeping the old one.
void FakeTimer::Start(std::uint32_t intervalMs) {
    calls_.push_back({true, intervalMs, now_});
    interval_ = intervalMs;
    deadline_ = now_ + intervalMs;
    armed_ = true;
}

void FakeTimer::Stop() {
    calls_.push_back({false, 0, now_});
    armed_ = false;
}

std::vector<std::uint32_t> FakeTimer::StartIntervals() const {
    std::vector<std::uint32_t> out;
    for (const Call& call : calls_) {
        if (call.IsStart) {
            out.push_back(call.IntervalMs);
        }
    }
    return out;
}

void FakeTimer::Fire() {
    // The clock jumps to the deadline before the callback runs, so a Start made inside the
    // callback arms relative to the expiry instant, not to the target of Advance.
    now_ = deadline_;
    // A one-shot timer is spent once it fires; the callback re-arms it if it wants another expiry.
    armed_ = false;
    if (onExpiry_) {
        onExpiry_();
    }
}

void FakeTimer::Advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    int fired = 0;
    // An expiry exactly at the target fires: Start(600) followed by Advance(600) runs the
    // callback.
    while (armed_ && deadline_ <= target) {
        // A callback that keeps re-arming with an interval of 0 leaves the deadline at or below
        // the target forever; the cap turns that into a test failure instead of a hang.
        if (++fired > 100000) {
            ADD_FAILURE() << "timer keeps firing at t=" << now_;
            return;
        }
        Fire();
    }
    now_ = target;
}

bool FakeTimer::FireNext() {
    if (!armed_) {
        return false;
    }
    Fire();
    return true;
}

void FakeTimer::RunUntilIdle(int maxExpiries) {
    for (int fired = 0; fired < maxExpiries; ++fired) {
        if (!FireNext()) {
            return;
        }
    }
    // Reached only when every one of the maxExpiries expiries left the timer armed again.
    ADD_FAILURE() << "timer still armed after " << maxExpiries << " expiries, at t=" << now_;
}

}  // namespace norvane::test
