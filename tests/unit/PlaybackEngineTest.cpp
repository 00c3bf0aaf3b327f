// Tests for PlaybackEngine on a virtual clock: step timing, replacing a playing text, and a busy clipboard.
#include "core/PlaybackEngine.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeTimer.h"
#include "RecordingInputDevice.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

using test::ClipboardCall;
using test::FakeTimer;
using test::KeyCall;
using test::MouseCall;
using test::RecordingInputDevice;
using test::TimedCall;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Handed to the engine and expected again as the owner of the last clipboard put, so any distinct
// value serves.
constexpr WindowRef kOwner = 0xC0FFEE;
// The gap between two clipboard tries; the times of refused puts and of the first paste are
// multiples of it.
constexpr std::int64_t kRetryMs = kClipboardRetryIntervalMs;
// When the last of all clipboard tries for a text step that starts a text played at t=0 happens.
constexpr std::int64_t kLastTryAt = (kClipboardTries - 1) * kRetryMs;

TKeyInfo Text(std::u16string_view text, std::int32_t waitingTime) {
    return TKeyInfo::MakeText(text, waitingTime);
}

// Starts from a keystroke step and overwrites its mouse key and category. This yields steps of
// categories the engine may not play, such as 3, 2, 0 or negative, each with its own waiting time.
TKeyInfo Other(std::int32_t category, std::int32_t waitingTime) {
    TKeyInfo step = TKeyInfo::MakeKeystroke(0x41, u"A", true, false, false, waitingTime);
    step.ItemInfo.MouseKey = kMouseLeftClick;
    step.ItemInfo.Category = category;
    return step;
}

// The string form PlayText and TextInfoToPlayList take, built from the steps so tests need not
// spell it out.
std::u16string Info(std::vector<TKeyInfo> steps) {
    return EncodeTextInfo(steps);
}

class PlaybackEngineTest : public ::testing::Test {
  protected:
    // Expiries drive TimerGenTimer, and the device stamps each logged call with the fake timer's
    // Now, so log times are the virtual times at which the engine acted.
    PlaybackEngineTest() {
        timer_.OnExpiry([this] { engine_.TimerGenTimer(); });
        device_.SetClock([this] { return timer_.Now(); });
    }

    // When each text reached the clipboard.
    std::vector<std::pair<std::int64_t, std::u16string>> Pastes() const {
        std::vector<std::pair<std::int64_t, std::u16string>> out;
        for (const TimedCall& entry : device_.Log()) {
            if (const auto* put = std::get_if<ClipboardCall>(&entry.Call)) {
                out.emplace_back(entry.At, put->Text);
            }
        }
        return out;
    }

    // Times of every key call. A text step's Ctrl+V shows as four calls at one instant, and a
    // keystroke step also shows as four.
    std::vector<std::int64_t> KeyTimes() const {
        std::vector<std::int64_t> out;
        for (const TimedCall& entry : device_.Log()) {
            if (std::holds_alternative<KeyCall>(entry.Call)) {
                out.push_back(entry.At);
            }
        }
        return out;
    }

    // Declaration order matters: input_ and engine_ keep references to device_ and timer_, and
    // members are built in this order.
    RecordingInputDevice device_;
    FakeTimer timer_;
    InputSimulator input_{device_};
    PlaybackEngine engine_{input_, timer_, kOwner};
};

// The first step runs inside PlayText at t=0; the timer is armed with that step's 500 ms, and
// PlayIndex 1 names the step still to come.
TEST_F(PlaybackEngineTest, PlayTextRunsTheFirstStepAtOnce) {
    engine_.PlayText(Info({Text(u"A", 500), Text(u"B", 0)}));
    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"A")));
    EXPECT_TRUE(timer_.Armed());
    EXPECT_EQ(timer_.Interval(), 500u);
    EXPECT_TRUE(engine_.IsPlaying());
    EXPECT_EQ(engine_.PlayIndex(), 1u);

    // A text of one step is over when PlayText returns, and the replaced text's pending step is gone with it.
    engine_.PlayText(Info({Text(u"C", 500)}));
    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"A"), Pair(0, u"C")));
    // The one-step text finished within PlayText and left the timer disarmed, so the replaced
    // text's "B" never pastes.
    EXPECT_FALSE(timer_.Armed());
    EXPECT_FALSE(engine_.IsPlaying());
}

// Waits add up: "A" at 0, "B" at 0 + 500, "C" at 500 + 300 = 800; C's 700 starts no timer.
TEST_F(PlaybackEngineTest, EachStepWaitsItsWaitingTimeBeforeTheNext) {
    engine_.PlayText(Info({Text(u"A", 500), Text(u"B", 300), Text(u"C", 700)}));
    timer_.RunUntilIdle();

    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"A"), Pair(500, u"B"), Pair(800, u"C")));
    // The last step's own waiting time is not waited for.
    EXPECT_THAT(timer_.StartIntervals(), ElementsAre(500u, 300u));
    EXPECT_FALSE(timer_.Armed());
    EXPECT_FALSE(engine_.IsPlaying());
    // Each paste is followed by its Ctrl+V at the same instant.
    EXPECT_THAT(KeyTimes(), ElementsAre(0, 0, 0, 0, 500, 500, 500, 500, 800, 800, 800, 800));
}

// At 200 the engine is still inside A's 500 ms wait; by 600 the timer has fired, "B" was the last
// step and playback ended.
TEST_F(PlaybackEngineTest, IsPlayingWhileWaitingBetweenSteps) {
    engine_.PlayText(Info({Text(u"A", 500), Text(u"B", 0)}));
    timer_.Advance(200);
    EXPECT_TRUE(engine_.IsPlaying());
    EXPECT_EQ(engine_.PlayIndex(), 1u);
    timer_.Advance(400);
    EXPECT_FALSE(engine_.IsPlaying());
}

// The new text's first step runs at 200, and its 100 ms wait puts "second 2" at 300. The old 1000
// ms timer must have been replaced, or "first 2" would appear at 1000.
TEST_F(PlaybackEngineTest, NewTextReplacesThePlayingOne) {
    engine_.PlayText(Info({Text(u"first 1", 1000), Text(u"first 2", 0)}));
    timer_.Advance(200);
    engine_.PlayText(Info({Text(u"second 1", 100), Text(u"second 2", 0)}));
    timer_.RunUntilIdle();

    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"first 1"), Pair(200, u"second 1"), Pair(300, u"second 2")));
}

// The restart at 200 pastes "one" again, then waits its full 1000 ms, so "two" comes at 1200, not
// at 1000.
TEST_F(PlaybackEngineTest, SameTextAgainRestartsFromItsFirstStep) {
    const std::u16string info = Info({Text(u"one", 1000), Text(u"two", 0)});
    engine_.PlayText(info);
    timer_.Advance(200);
    engine_.PlayText(info);
    timer_.RunUntilIdle();

    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"one"), Pair(200, u"one"), Pair(1200, u"two")));
}

// A text started by a message handled while a step talks to the clipboard takes over cleanly: the interrupted
// step finishes first, then the new text starts at the next expiry, and the interrupted text neither advances nor
// re-arms the timer over the new one.
TEST_F(PlaybackEngineTest, TextStartedDuringAStepTakesOver) {
    // The hook fires inside the put of "old 1", so PlayText re-enters the engine in the middle of
    // a step. "new 1" also lands at 0 and "new 2" 100 ms later, and "old 2" never appears.
    device_.OnClipboardPut([this] { engine_.PlayText(Info({Text(u"new 1", 100), Text(u"new 2", 0)})); });
    engine_.PlayText(Info({Text(u"old 1", 1000), Text(u"old 2", 0)}));
    timer_.RunUntilIdle();

    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"old 1"), Pair(0, u"new 1"), Pair(100, u"new 2")));
}

// A zero wait still arms the timer instead of looping, so each FireNext plays exactly one more
// step.
TEST_F(PlaybackEngineTest, ZeroWaitingTimeRunsNextStepAtTheNextExpiry) {
    engine_.PlayText(Info({Text(u"A", 0), Text(u"B", 0), Text(u"C", 0)}));
    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"A")));
    EXPECT_TRUE(timer_.Armed());
    EXPECT_EQ(timer_.Interval(), 0u);
    ASSERT_TRUE(timer_.FireNext());
    // One step per expiry, even without a wait.
    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"A"), Pair(0, u"B")));

    timer_.RunUntilIdle();
    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"A"), Pair(0, u"B"), Pair(0, u"C")));
}

// Both -5 and INT32_MIN start the timer at 0, so no negative value reaches the unsigned interval.
TEST_F(PlaybackEngineTest, NegativeWaitingTimeCountsAsZero) {
    engine_.PlayText(Info({Text(u"A", -5), Text(u"B", INT32_MIN), Text(u"C", 0)}));
    timer_.RunUntilIdle();
    EXPECT_THAT(timer_.StartIntervals(), ElementsAre(0u, 0u));
    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"A"), Pair(0, u"B"), Pair(0, u"C")));
}

// The category-3 step sends nothing but still waits: "A" waits 100, then 800 more, so "B" lands at
// 900. No logged call is stamped 100.
TEST_F(PlaybackEngineTest, UnknownCategorySendsNothingButStillWaits) {
    engine_.PlayText(Info({Text(u"A", 100), Other(3, 800), Text(u"B", 0)}));
    timer_.RunUntilIdle();

    EXPECT_THAT(Pastes(), ElementsAre(Pair(0, u"A"), Pair(900, u"B")));
    for (const TimedCall& entry : device_.Log()) {
        EXPECT_NE(entry.At, 100) << "the category-3 step sent input";
    }
}

// The expected log: four key calls for the keystroke at 0, two mouse calls for the click at 50,
// and a clipboard put plus four keys for "hello" at 100. Then come two keys for Enter at 150 and a
// put plus four keys for "world" at 200.
TEST_F(PlaybackEngineTest, PlaysKeystrokeMouseAndTextStepsInOrder) {
    engine_.PlayText(Info({TKeyInfo::MakeKeystroke(0x43, u"C", true, false, false, 50),
                           TKeyInfo::MakeMouse(kMouseLeftClick, 960, 540, 50), Text(u"hello", 50),
                           TKeyInfo::MakeKeystroke(0x0D, u"Enter", false, false, false, 50), Text(u"world", 0)}));
    timer_.RunUntilIdle();

    std::vector<std::pair<std::int64_t, std::size_t>> kinds;
    for (const TimedCall& entry : device_.Log()) {
        kinds.emplace_back(entry.At, entry.Call.index());
    }
    // These must match the order of alternatives in TimedCall's Call variant, as index() reports
    // it.
    constexpr std::size_t kKey = 0;
    constexpr std::size_t kMouse = 1;
    constexpr std::size_t kClipboard = 2;
    EXPECT_THAT(
        kinds,
        ElementsAre(Pair(0, kKey), Pair(0, kKey), Pair(0, kKey), Pair(0, kKey),                                 //
                    Pair(50, kMouse), Pair(50, kMouse),                                                         //
                    Pair(100, kClipboard), Pair(100, kKey), Pair(100, kKey), Pair(100, kKey), Pair(100, kKey),  //
                    Pair(150, kKey), Pair(150, kKey),                                                           //
                    Pair(200, kClipboard), Pair(200, kKey), Pair(200, kKey), Pair(200, kKey), Pair(200, kKey)));
    // The text left on the clipboard is the last text step's, put there by the right owner.
    ASSERT_FALSE(device_.ClipboardPuts().empty());
    EXPECT_EQ(device_.ClipboardPuts().back(), (ClipboardCall{kOwner, u"world"}));
}

TEST_F(PlaybackEngineTest, EmptyTextInfoGoesIdleAtOnce) {
    // An empty string, an encoded empty list and a string that is no text info must each stop the
    // pending text.
    for (const std::u16string& info : {std::u16string(), Info({}), std::u16string(u"not a text info")}) {
        // A text still waiting for its second step is replaced by nothing.
        engine_.PlayText(Info({TKeyInfo::MakeKeystroke(0x41, u"A", false, false, false, 500), Text(u"B", 0)}));
        // Clearing after the first step's keystroke keeps only what follows the second PlayText in
        // the log.
        device_.ClearLog();
        engine_.PlayText(info);
        EXPECT_FALSE(timer_.Armed());
        EXPECT_FALSE(engine_.IsPlaying());
    }
    EXPECT_THAT(device_.Log(), IsEmpty());
}

TEST_F(PlaybackEngineTest, BusyClipboardIsRetriedUntilItFrees) {
    // With n refusals, "A" pastes at start + n * kRetryMs. For example, two refusals give start +
    // 2 * kRetryMs, and "B" follows 500 ms after "A".
    for (int refusals = 1; refusals < kClipboardTries; ++refusals) {
        SCOPED_TRACE(refusals);
        device_.ClearLog();
        device_.RefuseClipboard(refusals);
        const std::int64_t start = timer_.Now();
        engine_.PlayText(Info({Text(u"A", 500), Text(u"B", 0)}));
        timer_.RunUntilIdle();

        const std::int64_t freed = start + refusals * kRetryMs;
        // Never a Ctrl+V over a clipboard that still holds someone else's content.
        EXPECT_THAT(Pastes(), ElementsAre(Pair(freed, u"A"), Pair(freed + 500, u"B")));
        EXPECT_EQ(KeyTimes().front(), freed);
        ASSERT_EQ(device_.RefusedClipboardPuts().size(), static_cast<std::size_t>(refusals));
        for (std::size_t i = 0; i < device_.RefusedClipboardPuts().size(); ++i) {
            const TimedCall& refused = device_.RefusedClipboardPuts()[i];
            // Refused tries fall at start, start + kRetryMs, and so on; the first is PlayText's
            // own, with no wait before it.
            EXPECT_EQ(refused.At, start + static_cast<std::int64_t>(i) * kRetryMs);
            EXPECT_EQ(std::get<ClipboardCall>(refused.Call).Text, u"A");
        }
    }
}

TEST_F(PlaybackEngineTest, ClipboardStillBusyAfterAllTriesAbandonsTheText) {
    // Every try for "A" is refused, the last at kLastTryAt. "B" and Enter are never sent, and the
    // log stays empty because refused puts are kept apart from it.
    device_.RefuseClipboard(kClipboardTries);
    engine_.PlayText(
        Info({Text(u"A", 0), Text(u"B", 0), TKeyInfo::MakeKeystroke(0x0D, u"Enter", false, false, false, 0)}));
    timer_.RunUntilIdle();

    EXPECT_EQ(device_.RefusedClipboardPuts().size(), static_cast<std::size_t>(kClipboardTries));
    EXPECT_EQ(device_.RefusedClipboardPuts().back().At, kLastTryAt);
    EXPECT_THAT(device_.Log(), IsEmpty());
    EXPECT_FALSE(engine_.IsPlaying());
    EXPECT_FALSE(timer_.Armed());

    // Nothing of the abandoned text is left over for the next one.
    engine_.PlayText(Info({Text(u"next", 0)}));
    timer_.RunUntilIdle();
    EXPECT_THAT(Pastes(), ElementsAre(Pair(kLastTryAt, u"next")));
}

// "A" uses all its tries before pasting. "B" then gets a fresh count, so kClipboardTries - 1 more
// refusals still let it paste.
TEST_F(PlaybackEngineTest, EveryTextStepGetsAllClipboardTries) {
    device_.RefuseClipboard(kClipboardTries - 1);
    engine_.PlayText(Info({Text(u"A", 100), Text(u"B", 0)}));
    while (Pastes().empty() && timer_.FireNext()) {
    }
    ASSERT_THAT(Pastes(), ElementsAre(Pair(kLastTryAt, u"A")));

    device_.RefuseClipboard(kClipboardTries - 1);
    timer_.RunUntilIdle();
    EXPECT_EQ(Pastes().size(), 2u);
}

// The old text is left with one try when the new one starts. The new text gets its own full count
// and pastes after its refusals, while the old text's last try never happens.
TEST_F(PlaybackEngineTest, NewTextGetsAllClipboardTries) {
    device_.RefuseClipboard(kClipboardTries - 1);
    engine_.PlayText(Info({Text(u"old", 0)}));
    // The first try was PlayText's own; these are the rest but the last.
    for (int i = 0; i < kClipboardTries - 2; ++i) {
        ASSERT_TRUE(timer_.FireNext());
    }
    device_.RefuseClipboard(kClipboardTries - 1);
    engine_.PlayText(Info({Text(u"new", 0)}));
    timer_.RunUntilIdle();
    EXPECT_THAT(Pastes(), ElementsAre(Pair(::testing::_, u"new")));
}

// Steps come back in order with their category and waiting time kept, including categories the
// engine does not play.
TEST_F(PlaybackEngineTest, TextInfoToPlayListKeepsEveryCategory) {
    const std::vector<TKeyInfo> steps{Text(u"t", 1),
                                      Other(2, 2),
                                      Other(3, 3),
                                      TKeyInfo::MakeKeystroke(0x41, u"A", false, false, false, 4),
                                      TKeyInfo::MakeMouse(kMouseRightClick, 1, 2, 5),
                                      Other(0, 6),
                                      Other(-7, 7)};
    // The list starts with a stale step, so the size check shows it is emptied rather than
    // appended to.
    KeyInfoList list{Text(u"stale", 0)};
    PlaybackEngine::TextInfoToPlayList(Info(steps), list);

    ASSERT_EQ(list.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(list[i].ItemInfo.Category, steps[i].ItemInfo.Category);
        EXPECT_EQ(list[i].ItemInfo.WaitingTime, steps[i].ItemInfo.WaitingTime);
    }
}

}  // namespace
}  // namespace norvane
