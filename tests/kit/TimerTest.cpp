// The kit's owned timers: one expiry per Start, ticks until stopped when periodic, a callback given after
// construction, and nothing after the timer is stopped or gone.
#include "kit/Timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "KitTestSupport.h"

namespace norvane::kit {
namespace {

// Runs this thread's messages for about `ms`.
void PumpFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        testing::PumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    testing::PumpMessages();
}

TEST(KitTimer, OneShotFiresOncePerStart) {
    int ticks = 0;
    Timer timer([&ticks] { ++ticks; });
    timer.Start(10);
    EXPECT_TRUE(timer.IsActive());
    PumpFor(150);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.IsActive());
    timer.Start(10);
    PumpFor(150);
    EXPECT_EQ(ticks, 2);
}

TEST(KitTimer, PeriodicTicksUntilItsCallbackStopsIt) {
    int ticks = 0;
    Timer timer;
    timer.OnExpiry([&] {
        if (++ticks == 3) {
            timer.Stop();
        }
    });
    timer.StartPeriodic(10);
    PumpFor(300);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.IsActive());
}

TEST(KitTimer, StoppedOrDestroyedTimerCallsNothing) {
    int ticks = 0;
    Timer stopped([&ticks] { ++ticks; });
    stopped.StartPeriodic(10);
    stopped.Stop();
    auto destroyed = std::make_unique<Timer>([&ticks] { ++ticks; });
    destroyed->Start(10);
    destroyed.reset();
    PumpFor(100);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace norvane::kit
