// Which Enter key events the mouse capture's keyboard hook takes for itself and which it lets through.
#include "core/EnterCaptureGate.h"

namespace norvane {

GateVerdict EnterCaptureGate::Decide(unsigned virtualKey, bool release, bool fromNorvane) {
    if (virtualKey != kVkReturn || fromNorvane || state_ == State::Released) {
        return GateVerdict::Pass;
    }
    if (state_ == State::Waiting) {
        if (release) {
            return GateVerdict::Pass;
        }
        state_ = State::Captured;
        return GateVerdict::SwallowAndCapture;
    }
    if (release) {
        state_ = State::Released;
    }
    return GateVerdict::Swallow;
}

}  // namespace norvane
