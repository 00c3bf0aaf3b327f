// The one-shot window timer: fires through the owner's WM_TIMER, once per start, and can be disarmed.
#include "platform/win32/WindowTimer.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace norvane {
namespace {

constexpr UINT_PTR kId = 7;

// Pumps messages until `done` or the deadline; counts WM_TIMER of kId and stops the timer on each, as the
// playback engine does.
int PumpTimer(HWND window, WindowTimer& timer, DWORD forMs) {
    int fired = 0;
    const ULONGLONG end = GetTickCount64() + forMs;
    MSG message;
    while (GetTickCount64() < end) {
        while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
            if (message.message == WM_TIMER && message.wParam == kId) {
                timer.Stop();
                ++fired;
            }
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return fired;
}

TEST(WindowTimerTest, FiresOncePerStart) {
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    {
        WindowTimer timer(window, kId);
        timer.Start(1);
        EXPECT_TRUE(timer.IsArmed());
        EXPECT_EQ(PumpTimer(window, timer, 300), 1);
        EXPECT_FALSE(timer.IsArmed());

        timer.Start(50);
        timer.Stop();
        EXPECT_EQ(PumpTimer(window, timer, 200), 0);

        // Restarting replaces the pending expiry instead of adding one.
        timer.Start(30);
        timer.Start(40);
        EXPECT_EQ(PumpTimer(window, timer, 300), 1);
    }
    DestroyWindow(window);
}

}  // namespace
}  // namespace norvane
