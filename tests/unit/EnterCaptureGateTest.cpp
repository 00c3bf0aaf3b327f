// Tests for EnterCaptureGate: what the mouse capture's keyboard hook keeps from other programs.
#include "core/EnterCaptureGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvane {
namespace {

// One key event fed to Decide, with the verdict expected for it. FromNorvane marks an event the
// gate must treat as the program's own.
struct KeyEvent {
    unsigned VirtualKey;
    bool Release;
    bool FromNorvane;
    GateVerdict Expected;
};

// A key other than Enter, used to show that every other key passes untouched.
constexpr unsigned kVkA = 0x41;

// Finished is what gate.Finished() must report after the last event of the sequence.
struct SequenceCase {
    const char* Name;
    std::vector<KeyEvent> Events;
    bool Finished;
};

TEST(EnterCaptureGateTest, OnlyTheCapturingPressItsRepeatsAndItsReleaseAreKept) {
    using enum GateVerdict;
    // Only an outside Enter press starts the capture and is captured. Its repeats and its release
    // are swallowed, and after that release the gate is finished and everything passes. The
    // program's own Enter events, and a release that comes before any press, pass without
    // finishing the gate.
    const SequenceCase cases[] = {
        {"press and release", {{kVkReturn, false, false, SwallowAndCapture}, {kVkReturn, true, false, Swallow}}, true},
        {"repeats while held capture nothing more",
         {{kVkReturn, false, false, SwallowAndCapture},
          {kVkReturn, false, false, Swallow},
          {kVkReturn, false, false, Swallow},
          {kVkReturn, true, false, Swallow}},
         true},
        {"other keys pass before, during and after",
         {{kVkA, false, false, Pass},
          {kVkA, true, false, Pass},
          {kVkReturn, false, false, SwallowAndCapture},
          {kVkA, false, false, Pass},
          {kVkA, true, false, Pass},
          {kVkReturn, true, false, Swallow},
          {kVkA, false, false, Pass}},
         true},
        {"Norvane's own Enter passes and captures nothing",
         {{kVkReturn, false, true, Pass}, {kVkReturn, true, true, Pass}, {kVkReturn, false, false, SwallowAndCapture}},
         false},
        {"Norvane's own Enter during the capture passes",
         {{kVkReturn, false, false, SwallowAndCapture}, {kVkReturn, true, true, Pass}},
         false},
        {"the release of an Enter pressed before the capture began passes",
         {{kVkReturn, true, false, Pass}, {kVkReturn, false, false, SwallowAndCapture}},
         false},
        {"after the release nothing is kept",
         {{kVkReturn, false, false, SwallowAndCapture},
          {kVkReturn, true, false, Swallow},
          {kVkReturn, false, false, Pass},
          {kVkReturn, true, false, Pass}},
         true},
    };
    for (const SequenceCase& c : cases) {
        // A fresh gate for each sequence, so no captured or finished state carries over between
        // cases.
        EnterCaptureGate gate;
        for (std::size_t i = 0; i < c.Events.size(); ++i) {
            const KeyEvent& event = c.Events[i];
            EXPECT_EQ(gate.Decide(event.VirtualKey, event.Release, event.FromNorvane), event.Expected)
                << c.Name << ", event " << i;
        }
        EXPECT_EQ(gate.Finished(), c.Finished) << c.Name;
    }
}

// Captured becomes true only on a press; a release that comes first leaves it false. Without a
// release after the press, the gate is not yet Finished.
TEST(EnterCaptureGateTest, CapturedFromTheFirstPressOn) {
    EnterCaptureGate gate;
    EXPECT_FALSE(gate.Captured());
    gate.Decide(kVkReturn, true, false);
    EXPECT_FALSE(gate.Captured());
    gate.Decide(kVkReturn, false, false);
    EXPECT_TRUE(gate.Captured());
    EXPECT_FALSE(gate.Finished());
}

}  // namespace
}  // namespace norvane
