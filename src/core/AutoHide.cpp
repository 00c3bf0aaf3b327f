// The auto-hide transitions of the main window.
#include "core/AutoHide.h"

namespace norvane {

// For edge 0, a retracted 300-pixel window has bottom 4 and counts; a window dropped with its top
// at 5 is Waiting but not retracted.
bool AutoHide::Retracted(const Rect& window) const {
    return state_ == AutoHideState::Waiting && window.Bottom <= edge_ + kAutoHideStrip;
}

// Records the current monitor's top as the edge. For monitor top 0 and height 300, the top goes to
// -296.
AutoHideStep AutoHide::Retract(const AutoHideFrame& frame) {
    state_ = AutoHideState::Waiting;
    edge_ = frame.MonitorTop;
    return AutoHideStep{.State = state_, .Top = RetractedTop(frame.MonitorTop, frame.Window.Height())};
}

AutoHideStep AutoHide::Apply(bool on, const AutoHideFrame& frame) {
    if (on) {
        return Retract(frame);
    }
    // Moves the window only if its top is above the monitor's; otherwise Top stays empty and the
    // window stays where it is.
    state_ = AutoHideState::Off;
    AutoHideStep step{.State = state_};
    if (frame.Window.Top < frame.MonitorTop) {
        step.Top = frame.MonitorTop;
    }
    return step;
}

AutoHideStep AutoHide::LabelClick(const AutoHideFrame& frame) {
    return Apply(On(), frame);
}

AutoHideStep AutoHide::PointerAt(Point pointer, const AutoHideFrame& frame) {
    if (state_ != AutoHideState::Waiting || !PointerRevealsAt(pointer, frame.Window, edge_)) {
        return Stay();
    }
    return Reveal(frame);
}

AutoHideStep AutoHide::Reveal(const AutoHideFrame& frame) {
    if (state_ != AutoHideState::Waiting) {
        return Stay();
    }
    state_ = AutoHideState::Revealed;
    AutoHideStep step{.State = state_};
    if (frame.Window.Top < edge_) {
        step.Top = edge_;
    }
    return step;
}

AutoHideStep AutoHide::PressOutside(const AutoHideFrame& frame) {
    if (state_ != AutoHideState::Revealed) {
        return Stay();
    }
    AutoHideStep step = Retract(frame);
    step.HideFloating = true;
    return step;
}

// Only the state changes and Top stays empty. For monitor top 0, a top of 10 gives Waiting and a
// top of 11 gives Off, even while Revealed.
AutoHideStep AutoHide::DragEnded(bool moved, const AutoHideFrame& frame) {
    if (!moved) {
        return Stay();
    }
    if (frame.Window.Top <= frame.MonitorTop + kAutoHideDropZone) {
        state_ = AutoHideState::Waiting;
        edge_ = frame.MonitorTop;
    } else {
        state_ = AutoHideState::Off;
    }
    return Stay();
}

}  // namespace norvane
