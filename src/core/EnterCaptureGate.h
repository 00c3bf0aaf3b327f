// Which Enter key events the mouse capture's keyboard hook takes for itself and which it lets through.
#pragma once

namespace norvane {

inline constexpr unsigned kVkReturn = 13;

enum class GateVerdict {
    // Handed on to the next hook and to the program with the focus.
    Pass,
    // Kept from every program.
    Swallow,
    // Kept from every program, and the position is to be taken now.
    SwallowAndCapture,
};

// The first Enter press that is not Norvane's own playback takes the position; that press, its repeats and its
// release are kept from every program, so that none of them acts on the program under the pointer. A release whose
// press the gate never saw (the Enter that opened the capture) passes, so the system's key state stays whole.
class EnterCaptureGate {
  public:
    GateVerdict Decide(unsigned virtualKey, bool release, bool fromNorvane);
    // The captured press has been released: nothing more is kept.
    bool Finished() const { return state_ == State::Released; }
    bool Captured() const { return state_ != State::Waiting; }

  private:
    enum class State { Waiting, Captured, Released };
    State state_ = State::Waiting;
};

}  // namespace norvane
