// The main window's auto hide: the transitions played on a simulated window, a table of the edge cases.
#include "core/AutoHide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvane {
namespace {

// Inputs the simulation can feed to AutoHide; each maps to one call in the switch below, and
// DragTo also moves the simulated window before its call.
enum class Event { SettingOn, SettingOff, LabelClick, Pointer, Reveal, PressOutside, DragTo, PressWithoutMove };

// One input and what must hold right after it: the state reported by the step and by the object,
// the window's top once any returned top is applied, and whether the step asks to hide floating
// windows.
struct Action {
    Event What;
    Point At{};  // Pointer: the pointer; DragTo: the window's new left and top
    AutoHideState State;
    int Top;  // the window's top afterwards
    bool HideFloating = false;
};

// A named run of actions sharing one AutoHide and one window; MonitorTop goes into every frame, so
// the edge the window retracts to and reveals from follows it.
struct Scenario {
    const char* Name;
    Rect Window;
    int MonitorTop;
    std::vector<Action> Actions;
};

using enum Event;
using enum AutoHideState;

// A 500-pixel-high window 600 wide at x = 100 on the primary monitor, and the same below a monitor whose top is 1080.
constexpr Rect kWindow = Rect::FromBox(100, 50, 600, 500);
// Same size and the same 50-pixel offset as kWindow, but under a monitor top of 1080, so its
// retracted top is 1080 + 4 - 500 = 584.
constexpr Rect kLowerWindow = Rect::FromBox(100, 1130, 600, 500);

// Worked numbers: a 500-high window retracts to 0 + 4 - 500 = -496, leaving a 4-pixel strip; the
// pointer reveals at y 3 or above and x 100 to 699, so (300, 4), (700, 0) and (99, 0) do nothing
// while (699, 3) and (100, -20) reveal. Drops at tops 10 or 1090 turn auto hide on in place; drops
// at 11 or 1091 turn it off.
const std::vector<Scenario> kScenarios = {
    {"turned on, revealed at y = 3 and retracted by a press outside",
     kWindow,
     0,
     {{SettingOn, {}, Waiting, -496},
      {Pointer, {300, 4}, Waiting, -496},
      {Pointer, {700, 0}, Waiting, -496},
      {Pointer, {99, 0}, Waiting, -496},
      {PressOutside, {}, Waiting, -496},
      {Pointer, {699, 3}, Revealed, 0},
      {Pointer, {300, 300}, Revealed, 0},
      {Pointer, {300, 0}, Revealed, 0},
      {PressOutside, {}, Waiting, -496, true},
      {Pointer, {100, -20}, Revealed, 0}}},
    {"turned off while retracted comes to top 0, and the pointer then does nothing",
     kWindow,
     0,
     {{SettingOn, {}, Waiting, -496},
      {SettingOff, {}, Off, 0},
      {Pointer, {300, 0}, Off, 0},
      {PressOutside, {}, Off, 0}}},
    {"turned off where the window is in view leaves it there", kWindow, 0, {{SettingOff, {}, Off, 50}}},
    {"a label click retracts when on and brings into view when off",
     kWindow,
     0,
     {{SettingOn, {}, Waiting, -496},
      {Reveal, {}, Revealed, 0},
      {LabelClick, {}, Waiting, -496},
      {LabelClick, {}, Waiting, -496},
      {SettingOff, {}, Off, 0},
      {LabelClick, {}, Off, 0}}},
    {"a drag to top 8 turns it on without moving; the top edge and a press then retract it",
     kWindow,
     0,
     {{DragTo, {100, 8}, Waiting, 8},
      {PressOutside, {}, Waiting, 8},
      {Pointer, {300, 4}, Waiting, 8},
      {Pointer, {300, 3}, Revealed, 8},
      {PressOutside, {}, Waiting, -496, true}}},
    {"a drag to top 11 turns it off, to top 10 on again, a revealed window dragged lower turns it off",
     kWindow,
     0,
     {{SettingOn, {}, Waiting, -496},
      {Reveal, {}, Revealed, 0},
      {DragTo, {100, 11}, Off, 11},
      {DragTo, {100, 10}, Waiting, 10},
      {Reveal, {}, Revealed, 10},
      {DragTo, {100, 2}, Waiting, 2},
      {DragTo, {100, 200}, Off, 200}}},
    {"a title press that moved nothing leaves auto hide as it is",
     kWindow,
     0,
     {{PressWithoutMove, {}, Off, 50},
      {DragTo, {100, 5}, Waiting, 5},
      {Reveal, {}, Revealed, 5},
      {PressWithoutMove, {}, Revealed, 5}}},
    {"on a monitor whose top is 1080 the edge is that monitor's top",
     kLowerWindow,
     1080,
     {{SettingOn, {}, Waiting, 1080 + 4 - 500},
      {Pointer, {300, 1084}, Waiting, 584},
      {Pointer, {300, 1083}, Revealed, 1080},
      {PressOutside, {}, Waiting, 584, true},
      {SettingOff, {}, Off, 1080},
      {DragTo, {100, 1090}, Waiting, 1090},
      {DragTo, {100, 1091}, Off, 1091}}},
    {"the user's request reveals a waiting window and changes nothing otherwise",
     kWindow,
     0,
     {{Reveal, {}, Off, 50}, {SettingOn, {}, Waiting, -496}, {Reveal, {}, Revealed, 0}, {Reveal, {}, Revealed, 0}}},
};

TEST(AutoHide, TransitionsOnASimulatedWindow) {
    for (const Scenario& scenario : kScenarios) {
        // The scenario name and action index label every failing expectation, since all runs share
        // this one test.
        SCOPED_TRACE(scenario.Name);
        AutoHide autoHide;
        Rect window = scenario.Window;
        for (std::size_t i = 0; i < scenario.Actions.size(); ++i) {
            const Action& action = scenario.Actions[i];
            SCOPED_TRACE("action " + std::to_string(i));
            // Captures window by reference, so the frame built after a DragTo already carries the
            // new position.
            const auto frame = [&] { return AutoHideFrame{window, scenario.MonitorTop}; };
            AutoHideStep step;
            switch (action.What) {
                case SettingOn:
                case SettingOff:
                    step = autoHide.Apply(action.What == SettingOn, frame());
                    break;
                case LabelClick:
                    step = autoHide.LabelClick(frame());
                    break;
                case Pointer:
                    step = autoHide.PointerAt(action.At, frame());
                    break;
                case Reveal:
                    step = autoHide.Reveal(frame());
                    break;
                case PressOutside:
                    step = autoHide.PressOutside(frame());
                    break;
                case DragTo:
                    // The drag is simulated by moving the window first, keeping its size, then
                    // reporting a moved drag end with that position.
                    window = Rect::FromBox(action.At.X, action.At.Y, window.Width(), window.Height());
                    step = autoHide.DragEnded(true, frame());
                    break;
                case PressWithoutMove:
                    // A title press that moved nothing: the window stays put and DragEnded gets
                    // false, which in the scenarios leaves the state as it was.
                    step = autoHide.DragEnded(false, frame());
                    break;
            }
            // Only a step carrying a top moves the window, and only vertically; otherwise it keeps
            // its place, as with a drop to top 8 that waits in view.
            if (step.Top) {
                window = Rect::FromBox(window.Left, *step.Top, window.Width(), window.Height());
            }
            EXPECT_EQ(step.State, action.State);
            EXPECT_EQ(autoHide.State(), action.State);
            // On() must be true for Waiting and Revealed and false for Off.
            EXPECT_EQ(autoHide.On(), action.State != Off);
            EXPECT_EQ(window.Top, action.Top);
            // In the scenarios this is true just on the steps where a press outside retracts a
            // revealed window.
            EXPECT_EQ(step.HideFloating, action.HideFloating);
        }
    }
}

// Only Waiting together with a rect at the retracted top counts: Off at -496, Waiting at -495 (a
// 5-pixel strip), Waiting in view at top 8 and Revealed at -496 are all not retracted.
TEST(AutoHide, OnlyAWaitingWindowShowingNoMoreThanItsStripIsRetracted) {
    AutoHide autoHide;
    EXPECT_FALSE(autoHide.Retracted(Rect::FromBox(0, -496, 600, 500)));
    autoHide.Apply(true, AutoHideFrame{kWindow, 0});
    EXPECT_TRUE(autoHide.Retracted(Rect::FromBox(0, -496, 600, 500)));
    EXPECT_FALSE(autoHide.Retracted(Rect::FromBox(0, -495, 600, 500)));
    autoHide.DragEnded(true, AutoHideFrame{Rect::FromBox(0, 8, 600, 500), 0});
    EXPECT_FALSE(autoHide.Retracted(Rect::FromBox(0, 8, 600, 500))) << "a dropped window waits in view";
    autoHide.Reveal(AutoHideFrame{Rect::FromBox(0, 8, 600, 500), 0});
    EXPECT_FALSE(autoHide.Retracted(Rect::FromBox(0, -496, 600, 500)));
}

// RetractedTop(0, 500) = 0 + 4 - 500 = -496 and RetractedTop(-1080, 300) = -1080 + 4 - 300 =
// -1376. The pointer cases probe each edge of the reveal area for a window spanning x 100 to 699
// under a monitor top of 0: y 3 reveals and 4 does not, x 99 and 700 fall outside, a pointer above
// the monitor (y -50) still reveals, and one far down does not.
TEST(AutoHide, RetractedTopAndTheRevealingPointer) {
    EXPECT_EQ(RetractedTop(0, 500), -496);
    EXPECT_EQ(RetractedTop(-1080, 300), -1376);
    const Rect window = Rect::FromBox(100, -496, 600, 500);
    struct Case {
        Point Pointer;
        bool Reveals;
    } cases[] = {{{100, 3}, true}, {{699, 0}, true},  {{400, -50}, true}, {{100, 4}, false},
                 {{99, 0}, false}, {{700, 0}, false}, {{400, 500}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PointerRevealsAt(c.Pointer, window, 0), c.Reveals) << c.Pointer.X << ", " << c.Pointer.Y;
    }
}

// A press counts as inside only when the handle under it equals the main window or the menu
// exactly; kMain + 1, an unrelated value and 0 are outside.
TEST(AutoHide, PressesOnTheMainWindowOrTheMenuAreInside) {
    constexpr std::uintptr_t kMain = 0x10000123;
    constexpr std::uintptr_t kMenu = 0x20000456;
    struct Case {
        std::uintptr_t Under;
        bool Inside;
    } cases[] = {{kMain, true}, {kMenu, true}, {0, false}, {0x10000124, false}, {0x30000000, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PressIsInside(c.Under, kMain, kMenu), c.Inside) << std::hex << c.Under;
    }
    // With no menu (0), a press over 0 must still be outside, so a zero handle never matches an
    // absent menu.
    EXPECT_FALSE(PressIsInside(0, kMain, 0)) << "no menu window yet: a window without a marker is outside";
}

}  // namespace
}  // namespace norvane
