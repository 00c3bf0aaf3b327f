// The pointer tracker: hover, presses followed with the mouse captured, the drag threshold, drags begun by the window
// and the logical buttons with the mouse buttons swapped.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "SwappedButtons.h"
#include "kit/PointerTracker.h"

namespace norvane::kit::testing {
namespace {

using Target = PointerTracker::Target;

// Runs this thread's messages for about `ms`.
void PumpFor(DWORD ms) {
    // Each pass pumps before waiting up to 5 ms for input, and the final pump handles whatever
    // arrived during the last wait.
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        PumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    PumpMessages();
}

LPARAM At(POINT client) {
    return MAKELPARAM(client.x, client.y);
}

// Two targets side by side in the host's client area: 0 at x 10-110, 1 at x 200-300, both at y 10-110.
class PointerTrackerTest : public ::testing::Test {
  protected:
    // The probe points match the layout: x 50 is inside target 0, x 250 inside target 1, and x 150
    // falls in the gap between them.
    static constexpr POINT kOnFirst{50, 50};
    static constexpr POINT kOnSecond{250, 50};
    static constexpr POINT kOnNothing{150, 50};

    // emplace destroys any earlier tracker before building the new one, so a test may call Make
    // again with other options; the callbacks log hover changes and cancels as text and keep
    // releases and drags whole.
    void Make(PointerTracker::Options options) {
        tracker_.emplace(host_, options);
        // The ranges are half-open like RECTs: x 110 misses target 0, and x 199 misses target 1.
        tracker_->HitTest = [](POINT client) -> Target {
            if (client.y < 10 || client.y >= 110) {
                return PointerTracker::kNone;
            }
            if (client.x >= 10 && client.x < 110) {
                return 0;
            }
            return client.x >= 200 && client.x < 300 ? 1 : PointerTracker::kNone;
        };
        tracker_->OnHoverChange = [this](Target left, Target entered) {
            events_.push_back("leave " + std::to_string(left) + " enter " + std::to_string(entered));
        };
        tracker_->OnRelease = [this](const PointerTracker::Release& release) { releases_.push_back(release); };
        tracker_->OnCancel = [this](Target pressed, bool wasDragging) {
            events_.push_back("cancel " + std::to_string(pressed) + (wasDragging ? " dragging" : ""));
        };
        tracker_->OnDrag = [this](const PointerTracker::Drag& drag) { drags_.push_back(drag); };
    }

    // SendMessageW runs the tracker's handling before returning, so every expectation after a Send
    // sees its effect.
    void Send(UINT message, WPARAM keys, POINT client) { SendMessageW(host_.Handle(), message, keys, At(client)); }
    // Drag reports are compared in screen coordinates, so client points are converted with the
    // host's current position.
    POINT Screen(POINT client) const {
        ClientToScreen(host_.Handle(), &client);
        return client;
    }
    static POINT Offset(POINT point, int dx, int dy) { return POINT{point.x + dx, point.y + dy}; }
    bool Captured() const { return GetCapture() == host_.Handle(); }

    HostWindow host_;
    std::optional<PointerTracker> tracker_;
    std::vector<std::string> events_;
    std::vector<PointerTracker::Release> releases_;
    std::vector<PointerTracker::Drag> drags_;
};

TEST_F(PointerTrackerTest, HoverFollowsThePointerAndLeavingEndsIt) {
    Make({});
    Send(WM_MOUSEMOVE, 0, kOnFirst);
    // A move within the same target changes no hover, so it adds no event; events appear only when
    // the target under the pointer changes, and kNone prints as -1.
    Send(WM_MOUSEMOVE, 0, Offset(kOnFirst, 3, 3));
    Send(WM_MOUSEMOVE, 0, kOnSecond);
    Send(WM_MOUSEMOVE, 0, kOnNothing);
    Send(WM_MOUSEMOVE, 0, kOnSecond);
    Send(WM_MOUSELEAVE, 0, POINT{});
    EXPECT_EQ(events_, (std::vector<std::string>{"leave -1 enter 0", "leave 0 enter 1", "leave 1 enter -1",
                                                 "leave -1 enter 1", "leave 1 enter -1"}));
    EXPECT_EQ(tracker_->Hot(), PointerTracker::kNone);
}

TEST_F(PointerTrackerTest, LeavingDuringAPressKeepsTheHoverUnlessTheWindowAsksOtherwise) {
    for (const bool leaveEnds : {false, true}) {
        SCOPED_TRACE(leaveEnds ? "leave ends the hover" : "hover kept");
        // Each pass builds a fresh tracker, and the release at the end of the pass closes the
        // press so the next pass starts clean.
        Make({.LeaveEndsHoverWhilePressed = leaveEnds});
        Send(WM_MOUSEMOVE, 0, kOnFirst);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnFirst);
        Send(WM_MOUSELEAVE, 0, POINT{});
        EXPECT_EQ(tracker_->Hot(), leaveEnds ? PointerTracker::kNone : 0);
        Send(WM_LBUTTONUP, 0, kOnFirst);
    }
}

TEST_F(PointerTrackerTest, APressOnATargetIsFollowedWithTheCaptureToItsRelease) {
    Make({});
    Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnFirst);
    EXPECT_TRUE(Captured());
    EXPECT_EQ(tracker_->Pressed(), 0);
    EXPECT_EQ(tracker_->Hot(), 0);
    // Released 20 pixels right, at x 70, still inside target 0 (10..110), so this first release is
    // Inside; with the default options no drag begins.
    Send(WM_LBUTTONUP, 0, Offset(kOnFirst, 20, 0));
    EXPECT_FALSE(Captured());
    EXPECT_FALSE(tracker_->Following());

    // Released over the other target: followed, but not inside.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnFirst);
    Send(WM_LBUTTONUP, 0, kOnSecond);

    // A press on nothing is not followed; its release names what lies under the pointer.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnNothing);
    EXPECT_FALSE(Captured());
    Send(WM_LBUTTONUP, 0, kOnSecond);

    ASSERT_EQ(releases_.size(), 3u);
    EXPECT_EQ(releases_[0].Pressed, 0);
    EXPECT_TRUE(releases_[0].Followed && releases_[0].Inside);
    EXPECT_EQ(releases_[1].Pressed, 0);
    EXPECT_TRUE(releases_[1].Followed);
    EXPECT_FALSE(releases_[1].Inside);
    EXPECT_EQ(releases_[2].Pressed, 1);
    EXPECT_FALSE(releases_[2].Followed);
    EXPECT_FALSE(releases_[0].Dragged || releases_[1].Dragged || releases_[2].Dragged);
}

TEST_F(PointerTrackerTest, OnlyTheButtonsTheWindowAsksForAreFollowed) {
    // Secondary adds the right button to the buttons followed; the middle button is never asked
    // for, so its press takes no capture and never reaches OnPress, while a double click counts as
    // a primary press.
    Make({.Secondary = true});
    std::vector<MouseButton> pressed;
    tracker_->OnPress = [&](Target, const PointerEvent& event) {
        pressed.push_back(event.Button);
        return true;
    };
    Send(WM_RBUTTONDOWN, MK_RBUTTON, kOnFirst);
    EXPECT_TRUE(Captured());
    Send(WM_RBUTTONUP, 0, kOnFirst);
    Send(WM_MBUTTONDOWN, MK_MBUTTON, kOnFirst);
    EXPECT_FALSE(Captured());
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, kOnFirst);
    Send(WM_LBUTTONUP, 0, kOnFirst);
    EXPECT_EQ(pressed, (std::vector<MouseButton>{MouseButton::Secondary, MouseButton::Primary}));
    ASSERT_EQ(releases_.size(), 2u);
    EXPECT_EQ(releases_[0].Event.Button, MouseButton::Secondary);
    EXPECT_TRUE(releases_[1].Event.Button == MouseButton::Primary && releases_[1].Inside);
}

TEST_F(PointerTrackerTest, LosingTheCaptureCancelsThePress) {
    // A threshold of zero makes the press itself begin a drag, with no movement needed, so the
    // capture is lost while dragging.
    Make({.DragThreshold = 0});
    Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnSecond);
    ASSERT_TRUE(tracker_->Dragging());
    ReleaseCapture();
    EXPECT_FALSE(tracker_->Following());
    EXPECT_FALSE(tracker_->Dragging());
    EXPECT_EQ(events_.back(), "cancel 1 dragging");
    Send(WM_LBUTTONUP, 0, kOnSecond);
    ASSERT_EQ(releases_.size(), 1u);
    EXPECT_FALSE(releases_[0].Followed);
}

// A drag begins only past the threshold on either axis, and only with the primary button alone.
TEST_F(PointerTrackerTest, ADragBeginsPastTheThresholdWithOnlyThePrimaryButton) {
    struct Case {
        const char* Name;
        int Dx;
        int Dy;
        WPARAM Keys;
        bool Drags;
    };
    // With a threshold of 5, a move of 5 on either axis stays below it and 6 passes it; modifier
    // keys, a second button, or no button at all block the drag.
    const Case cases[] = {
        {"five pixels across", 5, 0, MK_LBUTTON, false},
        {"five pixels up and across", -5, 5, MK_LBUTTON, false},
        {"six pixels across", 6, 0, MK_LBUTTON, true},
        {"six pixels up", 0, -6, MK_LBUTTON, true},
        {"with Shift", 6, 0, MK_LBUTTON | MK_SHIFT, false},
        {"with Ctrl", 0, 9, MK_LBUTTON | MK_CONTROL, false},
        {"with the right button too", 6, 0, MK_LBUTTON | MK_RBUTTON, false},
        {"without the button", 9, 9, 0, false},
    };
    Make({.DragThreshold = 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        drags_.clear();
        releases_.clear();
        // Every case starts from its own press on target 0, and every move stays within that
        // target (50 ± 9 lies inside 10..110).
        Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnFirst);
        const POINT moved = Offset(kOnFirst, c.Dx, c.Dy);
        Send(WM_MOUSEMOVE, c.Keys, moved);
        EXPECT_EQ(tracker_->Dragging(), c.Drags);
        // Dragging cases move one more pixel before the release, so exactly two Drag reports are
        // expected: the start and this move.
        const POINT released = c.Drags ? Offset(moved, 1, 1) : moved;
        if (c.Drags) {
            Send(WM_MOUSEMOVE, MK_LBUTTON, released);
        }
        Send(WM_LBUTTONUP, 0, released);
        ASSERT_EQ(releases_.size(), 1u);
        EXPECT_EQ(releases_[0].Dragged, c.Drags);
        if (c.Drags) {
            // The drag starts where the threshold was passed and reports every movement from there.
            ASSERT_EQ(drags_.size(), 2u);
            // The origin is the point where the threshold was passed, for example (56, 50) in
            // client coordinates, and not the press point at (50, 50).
            EXPECT_EQ(drags_[0].Origin.x, Screen(moved).x);
            EXPECT_EQ(drags_[0].Origin.y, Screen(moved).y);
            EXPECT_EQ(drags_[1].Screen.x, Screen(released).x);
        } else {
            EXPECT_TRUE(drags_.empty());
        }
    }
}

TEST_F(PointerTrackerTest, NoDragBeginsFromAPressOnNothingOrWithoutAThreshold) {
    Make({.DragThreshold = 5});
    // An OnPress that accepts every press makes a press on nothing followed with the capture, yet
    // with no target under it no drag begins.
    tracker_->OnPress = [](Target, const PointerEvent&) { return true; };
    Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnNothing);
    EXPECT_TRUE(Captured());
    Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(kOnNothing, 30, 0));
    EXPECT_FALSE(tracker_->Dragging());
    Send(WM_LBUTTONUP, 0, Offset(kOnNothing, 30, 0));

    // The default options have no threshold, so even 40 pixels of movement begins no drag.
    Make({});
    Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnFirst);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(kOnFirst, 40, 0));
    EXPECT_FALSE(tracker_->Dragging());
    Send(WM_LBUTTONUP, 0, Offset(kOnFirst, 40, 0));
    EXPECT_TRUE(drags_.empty());
}

TEST_F(PointerTrackerTest, AnotherPressDuringADragCancelsItAndIsFollowedItself) {
    Make({.Secondary = true, .DragThreshold = 0});
    Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnFirst);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(kOnFirst, 10, 0));
    events_.clear();
    // The right press on target 1 first cancels the drag on target 0, then moves the hover, and
    // becomes the followed press itself.
    Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, kOnSecond);
    EXPECT_EQ(events_, (std::vector<std::string>{"cancel 0 dragging", "leave 0 enter 1"}));
    EXPECT_TRUE(Captured());
    EXPECT_EQ(tracker_->Pressed(), 1);
    // The left button is still down, but only the right release closes the followed press.
    Send(WM_RBUTTONUP, MK_LBUTTON, kOnSecond);
    ASSERT_EQ(releases_.size(), 1u);
    EXPECT_EQ(releases_[0].Pressed, 1);
    EXPECT_FALSE(Captured());
}

TEST_F(PointerTrackerTest, ResetForgetsEverythingWithoutCallingBack) {
    Make({.DragThreshold = 0});
    Send(WM_MOUSEMOVE, 0, kOnFirst);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnFirst);
    // Clearing the log first means any callback that Reset made would show up in events_.
    events_.clear();
    tracker_->Reset();
    EXPECT_FALSE(Captured());
    EXPECT_EQ(tracker_->Hot(), PointerTracker::kNone);
    EXPECT_FALSE(tracker_->Following() || tracker_->Dragging());
    EXPECT_TRUE(events_.empty());
}

TEST_F(PointerTrackerTest, DestroyingTheTrackerHandsTheMessagesBack) {
    Make({});
    Send(WM_LBUTTONDOWN, MK_LBUTTON, kOnFirst);
    // Destroying the tracker mid-press releases the capture, and afterwards the host's own
    // handling receives the move and nothing else.
    tracker_.reset();
    EXPECT_FALSE(Captured());
    host_.Seen.clear();
    Send(WM_MOUSEMOVE, 0, kOnSecond);
    EXPECT_EQ(host_.Seen, (std::vector<UINT>{WM_MOUSEMOVE}));
}

// A drag the window begins itself follows the pointer without hover and ends with the release of the primary button,
// or at the next movement when the button came up unseen.
TEST_F(PointerTrackerTest, ADragBegunByTheWindowEndsWithThePrimaryRelease) {
    Make({});
    Send(WM_MOUSEMOVE, 0, kOnFirst);
    // The drag is begun with no press, so its end is the primary button's release.
    tracker_->BeginDrag();
    EXPECT_TRUE(Captured());
    EXPECT_TRUE(tracker_->Dragging());
    // The release's position becomes the last Drag report before the drag ends and the capture
    // goes.
    Send(WM_LBUTTONUP, 0, kOnSecond);
    ASSERT_FALSE(drags_.empty());
    EXPECT_EQ(drags_.back().Screen.x, Screen(kOnSecond).x);
    EXPECT_FALSE(tracker_->Dragging());
    EXPECT_FALSE(Captured());

    drags_.clear();
    tracker_->BeginDrag();
    // The move carries no button flags, so the drag ends here, after reporting this one position;
    // the hover stays on target 0 because drag movement does not update it.
    Send(WM_MOUSEMOVE, 0, kOnSecond);
    ASSERT_EQ(drags_.size(), 1u);
    EXPECT_EQ(drags_[0].Screen.y, Screen(kOnSecond).y);
    EXPECT_EQ(tracker_->Hot(), 0);
    EXPECT_FALSE(tracker_->Dragging());
    EXPECT_FALSE(Captured());
}

TEST(LogicalButtons, PhysicalKeysFollowTheSwapSetting) {
    struct Case {
        bool Swapped;
        MouseButton Button;
        int Key;
    };
    const Case cases[] = {
        {false, MouseButton::Primary, VK_LBUTTON},  {false, MouseButton::Secondary, VK_RBUTTON},
        {false, MouseButton::Middle, VK_MBUTTON},   {true, MouseButton::Primary, VK_RBUTTON},
        {true, MouseButton::Secondary, VK_LBUTTON}, {true, MouseButton::Middle, VK_MBUTTON},
    };
    // SwapMouseButton changes a system-wide setting and returns the previous one, which is put
    // back after the cases.
    const BOOL previous = SwapMouseButton(FALSE);
    for (const Case& c : cases) {
        SwapMouseButton(c.Swapped ? TRUE : FALSE);
        // The middle button maps to VK_MBUTTON whether or not the buttons are swapped.
        EXPECT_EQ(PhysicalKeyOf(c.Button), c.Key) << c.Swapped << " " << static_cast<int>(c.Button);
    }
    SwapMouseButton(previous);
}

TEST(LogicalButtons, OnlyThePrimaryButtonAloneCounts) {
    EXPECT_TRUE(OnlyPrimaryButton(MK_LBUTTON));
    EXPECT_FALSE(OnlyPrimaryButton(0));
    EXPECT_FALSE(OnlyPrimaryButton(MK_RBUTTON));
    // Any flag besides MK_LBUTTON, whether another button or a modifier key, disqualifies the
    // movement.
    EXPECT_FALSE(OnlyPrimaryButton(MK_LBUTTON | MK_XBUTTON1));
    EXPECT_FALSE(OnlyPrimaryButton(MK_LBUTTON | MK_SHIFT));
}

TEST(LogicalButtons, TheSystemDragRectangleIsExclusive) {
    const int cx = GetSystemMetrics(SM_CXDRAG);
    const int cy = GetSystemMetrics(SM_CYDRAG);
    const POINT from{100, 100};
    // A move of exactly SM_CXDRAG or SM_CYDRAG stays inside the rectangle; one pixel more passes
    // it: with a width of 4, x 104 is not beyond, but x 95 is.
    EXPECT_FALSE(BeyondSystemDragThreshold(from, POINT{100 + cx, 100 - cy}));
    EXPECT_TRUE(BeyondSystemDragThreshold(from, POINT{100 - cx - 1, 100}));
    EXPECT_TRUE(BeyondSystemDragThreshold(from, POINT{100, 100 + cy + 1}));
}

// With the buttons swapped the physical right button is the primary one: a drag the window began polls it, follows
// the pointer while it is held and ends when it comes up.
class SwappedPointerTrackerTest : public WithSwappedButtons<PointerTrackerTest> {};

TEST_F(SwappedPointerTrackerTest, ADragBegunByTheWindowFollowsTheLogicalPrimaryButton) {
    Make({});
    // The physical event lands at the pointer's position, so the pointer is placed on target 0
    // first.
    SetCursorPos(Screen(kOnFirst).x, Screen(kOnFirst).y);
    PhysicalButton(MOUSEEVENTF_RIGHTDOWN);
    // Pumping lets the injected input be processed, so the asynchronous key state reflects the
    // held button.
    PumpFor(50);
    ASSERT_TRUE(IsLogicalButtonDown(MouseButton::Primary));
    EXPECT_FALSE(IsLogicalButtonDown(MouseButton::Secondary));

    tracker_->BeginDrag();
    // Moved without any message to the window: the poll finds the pointer.
    const POINT target = Screen(Offset(kOnFirst, 25, 15));
    // SetCursorPos is expected to send the window no mouse message, so only the tracker's polling
    // can report the new position.
    SetCursorPos(target.x, target.y);
    PumpFor(100);
    ASSERT_TRUE(tracker_->Dragging()) << "the drag ended while the primary button was held";
    ASSERT_FALSE(drags_.empty());
    EXPECT_EQ(drags_.back().Screen.x, target.x);
    EXPECT_EQ(drags_.back().Screen.y, target.y);

    // Releasing the physical right button, which is the logical primary, is what the polling sees
    // as the end of the drag.
    PhysicalButton(MOUSEEVENTF_RIGHTUP);
    PumpFor(100);
    EXPECT_FALSE(tracker_->Dragging());
    EXPECT_FALSE(Captured());
    // After the drag has ended, further pointer movement must add no Drag reports.
    const std::size_t reported = drags_.size();
    SetCursorPos(target.x + 30, target.y);
    PumpFor(60);
    EXPECT_EQ(drags_.size(), reported);
}

}  // namespace
}  // namespace norvane::kit::testing
