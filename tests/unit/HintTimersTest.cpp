// Tests for the start and stop rules of the preview timer (600 ms) and the title button timer (500 ms), on a virtual
// clock: what shows, when, and what hides it.
#include "core/HintTimers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeTimer.h"

namespace norvane {
namespace {

using test::FakeTimer;

// Records what the rules ask for, as one line each.
class RecordingHost : public HintHost {
  public:
    // The rules read these two flags, so a test changes them between steps to decide whether a
    // hint may show.
    bool MenuVisible() const override { return menuVisible; }
    bool MainWindowShown() const override { return mainShown; }
    void HideHint() override { ++hides; }
    // Both kinds of hint go into one list, tagged preview or button, so a test sees their order.
    void ShowPreview(DataItem& text) override { shown.push_back(u"preview " + text.Caption); }
    void ShowButtonHint(const std::u16string& hint) override { shown.push_back(u"button " + hint); }

    bool menuVisible = false;
    bool mainShown = true;
    int hides = 0;
    std::vector<std::u16string> shown;
};

class HintTimersTest : public ::testing::Test {
  protected:
    HintTimersTest() {
        // Each fake timer's expiry calls its own rule in HintTimers.
        timerHint_.OnExpiry([this] { hints_.TimerHintTimer(); });
        timerBtnHint_.OnExpiry([this] { hints_.TimerBtnHintTimer(); });
    }

    // Both timers share one clock: each is moved on by the same amount.
    void Advance(std::int64_t ms) {
        timerHint_.Advance(ms);
        timerBtnHint_.Advance(ms);
    }

    using Shown = std::vector<std::u16string>;

    RecordingHost host_;
    FakeTimer timerHint_;
    FakeTimer timerBtnHint_;
    // Declared after host_ and both timers, so they are already constructed when hints_ takes
    // references to them.
    HintTimers hints_{host_, timerHint_, timerBtnHint_};
    DataItem first_{u"First", u"", kImageIndexText, 0, 0};
    DataItem second_{u"Second", u"", kImageIndexText, 0, 0};
};

TEST_F(HintTimersTest, RestingOnALabelShowsItsPreviewAfter600Ms) {
    hints_.TextLabelEntered(first_);
    EXPECT_EQ(hints_.Item(), &first_);
    // 599 ms is one short of the 600 ms deadline; the next millisecond reaches it and fires.
    Advance(599);
    EXPECT_TRUE(host_.shown.empty());
    Advance(1);
    EXPECT_EQ(host_.shown, Shown{u"preview First"});
    // Once: the timer is spent until the pointer enters a label again.
    EXPECT_FALSE(timerHint_.Armed());
    Advance(5000);
    // Nothing re-arms the timer, so 5000 more milliseconds show nothing more.
    EXPECT_EQ(host_.shown.size(), 1u);
}

TEST_F(HintTimersTest, MovingToTheNextLabelRestartsTheWait) {
    hints_.TextLabelEntered(first_);
    Advance(400);
    hints_.TextLabelLeft();
    hints_.TextLabelEntered(second_);
    // The wait counts from entering the second label: 400 + 599 ms pass with nothing shown.
    Advance(599);
    EXPECT_TRUE(host_.shown.empty());
    Advance(1);
    EXPECT_EQ(host_.shown, Shown{u"preview Second"});
}

TEST_F(HintTimersTest, LeavingStopsTheWaitForgetsTheTextAndHides) {
    hints_.TextLabelEntered(first_);
    Advance(600);
    // Leaving must add exactly one hide to whatever came before.
    const int hidesBefore = host_.hides;
    hints_.TextLabelLeft();
    EXPECT_EQ(hints_.Item(), nullptr);
    EXPECT_EQ(host_.hides, hidesBefore + 1);
    // Entering and leaving at once stops the new wait, so only the earlier preview is ever shown.
    hints_.TextLabelEntered(second_);
    hints_.TextLabelLeft();
    Advance(2000);
    EXPECT_EQ(host_.shown, Shown{u"preview First"});
}

// Each event during the 600 ms wait: whether the preview still comes, and whether the hint window is hidden.
TEST_F(HintTimersTest, EventsDuringThePreviewWait) {
    struct Case {
        const char* Name;
        void (HintTimers::*Event)();
        bool PreviewComes;
    };
    const Case cases[] = {
        {"press on the label", &HintTimers::TextLabelPressed, false},
        {"release on the label", &HintTimers::TextLabelReleased, true},
        {"click on the label", &HintTimers::TextLabelClicked, true},
        {"press through the message loop", &HintTimers::ButtonPressed, false},
        {"menu opening", &HintTimers::MenuOpening, false},
        {"main window hidden or minimised", &HintTimers::MainWindowGone, false},
        {"leaving a title button", &HintTimers::TitleButtonLeft, true},
        {"pointer on the hint window", &HintTimers::PointerOnHint, false},
    };
    for (const Case& c : cases) {
        // Fresh host and timers per case keep one event's effects from reaching the next; only the
        // preview timer is wired.
        RecordingHost host;
        FakeTimer timerHint;
        FakeTimer timerBtnHint;
        HintTimers hints(host, timerHint, timerBtnHint);
        timerHint.OnExpiry([&hints] { hints.TimerHintTimer(); });
        hints.TextLabelEntered(first_);
        timerHint.Advance(300);
        (hints.*c.Event)();
        // Exactly one hide: entering the label did not hide, so the event itself hid once.
        EXPECT_EQ(host.hides, 1) << c.Name;
        // 300 + 1000 ms passes the 600 ms deadline, so a preview that still comes has shown by
        // now.
        timerHint.Advance(1000);
        EXPECT_EQ(host.shown.size(), c.PreviewComes ? 1u : 0u) << c.Name;
    }
}

TEST_F(HintTimersTest, EnteringWhileTheMenuShowsDoesNothingAtAll) {
    host_.menuVisible = true;
    // With the menu visible, entering records no text and arms nothing.
    hints_.TextLabelEntered(first_);
    EXPECT_EQ(hints_.Item(), nullptr);
    EXPECT_FALSE(timerHint_.Armed());
    // The menu closes; the pointer still rests on the label: nothing until it leaves and enters again.
    host_.menuVisible = false;
    // Closing the menu alone does not start the wait again.
    Advance(2000);
    EXPECT_TRUE(host_.shown.empty());
    hints_.TextLabelLeft();
    hints_.TextLabelEntered(first_);
    Advance(600);
    EXPECT_EQ(host_.shown, Shown{u"preview First"});
}

TEST_F(HintTimersTest, NoPreviewWhileTheMenuShowsOrTheWindowIsGone) {
    hints_.TextLabelEntered(first_);
    // The menu opens after the wait starts; the expiry still comes at 600 ms but shows nothing.
    host_.menuVisible = true;
    Advance(600);
    EXPECT_TRUE(host_.shown.empty());

    host_.menuVisible = false;
    hints_.TextLabelLeft();
    hints_.TextLabelEntered(second_);
    // The same holds when the main window is no longer shown at expiry.
    host_.mainShown = false;
    Advance(600);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(HintTimersTest, TitleButtonShowsItsHintAfter500Ms) {
    hints_.TextLabelEntered(first_);
    Advance(100);
    hints_.TextLabelLeft();
    // Leaving the label already stopped the preview timer; the button starts its own 500 ms wait.
    hints_.TitleButtonEntered(u"Minimize", false);
    EXPECT_FALSE(timerHint_.Armed());
    Advance(499);
    EXPECT_TRUE(host_.shown.empty());
    Advance(1);
    EXPECT_EQ(host_.shown, Shown{u"button Minimize"});
    // The button's hint text is kept after it shows.
    EXPECT_EQ(hints_.ButtonHint(), u"Minimize");
}

TEST_F(HintTimersTest, EnteringAButtonHidesAndStopsThePreview) {
    hints_.TextLabelEntered(first_);
    Advance(300);
    const int hidesBefore = host_.hides;
    // true marks the menu button; entering it hides and stops the preview wait 300 ms in.
    hints_.TitleButtonEntered(u"Menu", true);
    EXPECT_EQ(host_.hides, hidesBefore + 1);
    EXPECT_FALSE(timerHint_.Armed());
    Advance(1000);
    EXPECT_EQ(host_.shown, Shown{u"button Menu"});
}

TEST_F(HintTimersTest, EventsDuringTheButtonWait) {
    struct Case {
        const char* Name;
        void (HintTimers::*Event)();
        bool HintComes;
    };
    const Case cases[] = {
        {"leaving the button", &HintTimers::TitleButtonLeft, false},
        {"press through the message loop", &HintTimers::ButtonPressed, false},
        {"menu opening", &HintTimers::MenuOpening, false},
        {"main window hidden or minimised", &HintTimers::MainWindowGone, false},
        {"leaving a text label", &HintTimers::TextLabelLeft, true},
        {"pointer on the hint window", &HintTimers::PointerOnHint, false},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        FakeTimer timerHint;
        FakeTimer timerBtnHint;
        HintTimers hints(host, timerHint, timerBtnHint);
        timerBtnHint.OnExpiry([&hints] { hints.TimerBtnHintTimer(); });
        hints.TitleButtonEntered(u"Minimize to Tray", false);
        // 200 + 1000 ms passes the 500 ms deadline.
        timerBtnHint.Advance(200);
        (hints.*c.Event)();
        timerBtnHint.Advance(1000);
        // Only leaving a text label lets the button hint through; every other event in the table
        // stops it.
        EXPECT_EQ(host.shown.size(), c.HintComes ? 1u : 0u) << c.Name;
    }
}

TEST_F(HintTimersTest, MenuButtonShowsNoHintWhileTheMenuIsOpen) {
    host_.menuVisible = true;
    // The menu button entered while the menu is open does not arm its timer.
    hints_.TitleButtonEntered(u"Menu", true);
    EXPECT_FALSE(timerBtnHint_.Armed());
    Advance(1000);
    EXPECT_TRUE(host_.shown.empty());

    // Another button shows its hint with the menu open; the menu button's waits but does not show once it opened.
    hints_.TitleButtonEntered(u"Minimize", false);
    Advance(500);
    EXPECT_EQ(host_.shown, Shown{u"button Minimize"});
    host_.menuVisible = false;
    // Entered with the menu closed it arms, but the menu opening before expiry means nothing
    // shows.
    hints_.TitleButtonEntered(u"Menu", true);
    host_.menuVisible = true;
    Advance(500);
    EXPECT_EQ(host_.shown, Shown{u"button Minimize"});
}

TEST_F(HintTimersTest, ButtonHintOnlyWhileTheMainWindowShowsAndNotEmpty) {
    hints_.TitleButtonEntered(u"Minimize", false);
    host_.mainShown = false;
    Advance(500);
    // The first expiry found the main window gone; an empty hint then shows nothing even with the
    // window back.
    hints_.TitleButtonEntered(u"", false);
    host_.mainShown = true;
    Advance(500);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(HintTimersTest, TimerIntervals) {
    hints_.TextLabelEntered(first_);
    hints_.TitleButtonEntered(u"Maximize", false);
    // Entering the button stops the preview timer without starting it again, so each timer has
    // exactly one start.
    EXPECT_EQ(timerHint_.StartIntervals(), std::vector<std::uint32_t>{600});
    EXPECT_EQ(timerBtnHint_.StartIntervals(), std::vector<std::uint32_t>{500});
}

}  // namespace
}  // namespace norvane
