// Owned timers with callbacks and message handlers registered on a window.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "KitTestSupport.h"
#include "kit/Timer.h"

namespace norvane::kit::testing {
namespace {

// Pumps this thread's messages until done() or the deadline.
template <typename Done>
void PumpUntil(Done done, DWORD forMs) {
    // The condition is checked before each wait of up to 5 ms, so pumping stops soon after done()
    // holds; a condition that is always false pumps for the whole period to catch stray expiries.
    const ULONGLONG deadline = GetTickCount64() + forMs;
    while (!done() && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        PumpMessages();
    }
}

TEST(KitTimer, OneShotFiresOncePerStartAndRestartReplacesThePendingExpiry) {
    int fired = 0;
    Timer timer([&fired] { ++fired; });
    timer.Start(20);
    timer.Start(20);  // replaces, does not add a second expiry
    PumpUntil([&] { return fired > 0; }, 2000);
    // The extra 120 ms would catch a second expiry if the first Start had left one pending.
    PumpUntil([] { return false; }, 120);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.IsActive());

    timer.Start(10);
    PumpUntil([&] { return fired > 1; }, 2000);
    EXPECT_EQ(fired, 2);
}

TEST(KitTimer, PeriodicTicksUntilStoppedAndAStoppedTimerNeverFires) {
    int ticks = 0;
    Timer periodic([&ticks] { ++ticks; });
    // A period of 10 ms should tick at least three times well within the 3-second limit.
    periodic.StartPeriodic(10);
    PumpUntil([&] { return ticks >= 3; }, 3000);
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(periodic.IsActive());
    periodic.Stop();
    const int atStop = ticks;
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(ticks, atStop);

    bool fired = false;
    Timer stopped([&fired] { fired = true; });
    stopped.Start(10);
    // Stopped before its 10 ms have passed, so the 100 ms of pumping must see no expiry.
    stopped.Stop();
    PumpUntil([] { return false; }, 100);
    EXPECT_FALSE(fired);
}

TEST(KitTimer, ACallbackGivenAfterConstructionTicksUntilItStopsItsTimer) {
    int ticks = 0;
    Timer timer;
    // The callback is given after construction and stops its own timer on the third tick, so
    // exactly three ticks occur in 300 ms.
    timer.OnExpiry([&] {
        if (++ticks == 3) {
            timer.Stop();
        }
    });
    timer.StartPeriodic(10);
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.IsActive());
}

TEST(KitTimer, DestroyedOwnerStopsItAndACallbackMayDestroyItsOwnTimer) {
    bool fired = false;
    {
        // The timer is destroyed at the end of this scope, before its 10 ms run out.
        Timer gone([&fired] { fired = true; });
        gone.Start(10);
    }
    PumpUntil([] { return false; }, 100);
    EXPECT_FALSE(fired);

    int calls = 0;
    std::unique_ptr<Timer> self;
    // The callback resets the pointer that owns its timer, destroying the timer from inside its
    // own expiry; although the timer is periodic, no second call follows.
    self = std::make_unique<Timer>([&] {
        ++calls;
        self.reset();
    });
    self->StartPeriodic(10);
    PumpUntil([&] { return self == nullptr; }, 2000);
    PumpUntil([] { return false; }, 80);
    EXPECT_EQ(calls, 1);
}

TEST(KitTimer, ExceptionInTheCallbackGoesToTheErrorBox) {
    // The recorder collects what would have gone to the error box, and the exception's what() text
    // is expected as the message.
    ErrorBoxRecorder errors;
    Timer timer([] { throw std::runtime_error("tick failed"); });
    timer.Start(10);
    PumpUntil([&] { return !errors.Messages.empty(); }, 2000);
    ASSERT_EQ(errors.Messages.size(), 1u);
    EXPECT_EQ(errors.Messages[0], "tick failed");
}

TEST(WindowHandlers, RegisteredHandlerTakesTheMessageBeforeTheClassAndCanBeReplaced) {
    HostWindow window;
    std::optional<std::pair<WPARAM, LPARAM>> seen;
    // The handler's return value becomes SendMessageW's result.
    window.On(WM_APP + 7, [&seen](WPARAM wParam, LPARAM lParam) -> LRESULT {
        seen = std::make_pair(wParam, lParam);
        return 42;
    });
    EXPECT_EQ(SendMessageW(window.Handle(), WM_APP + 7, 3, 4), 42);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->first, 3u);
    EXPECT_EQ(seen->second, 4);
    // The class's own HandleMessage did not see the message the handler took.
    EXPECT_EQ(std::count(window.Seen.begin(), window.Seen.end(), WM_APP + 7), 0);

    // Registering again for the same message replaces the earlier handler instead of adding a
    // second one.
    window.On(WM_APP + 7, [](WPARAM, LPARAM) -> LRESULT { return 7; });
    EXPECT_EQ(SendMessageW(window.Handle(), WM_APP + 7, 0, 0), 7);
    // Messages without a handler still reach the class.
    SendMessageW(window.Handle(), WM_APP + 8, 0, 0);
    EXPECT_EQ(std::count(window.Seen.begin(), window.Seen.end(), WM_APP + 8), 1);
}

TEST(WindowHandlers, ExceptionInARegisteredHandlerGoesToTheErrorBox) {
    ErrorBoxRecorder errors;
    HostWindow window;
    window.On(WM_APP + 9, [](WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("handler failed"); });
    // When the handler throws, SendMessageW returns 0 and the exception's text goes to the error
    // box.
    EXPECT_EQ(SendMessageW(window.Handle(), WM_APP + 9, 0, 0), 0);
    ASSERT_EQ(errors.Messages.size(), 1u);
    EXPECT_EQ(errors.Messages[0], "handler failed");
}

}  // namespace
}  // namespace norvane::kit::testing
