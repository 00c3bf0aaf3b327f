// The main window's auto hide at the top edge of its monitor: the states, the positions of retracting and bringing
// into view, and the decisions of each transition. Coordinates are the virtual screen's; the edge is the top of the
// monitor that holds the window, so a window on a monitor whose top is not 0 can always be revealed.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Geometry.h"

namespace norvane {

// Off: the setting is off. Waiting: on, the window waits at the top edge for the pointer (retracted, or where a title
// drag left it). Revealed: on, the window is in view and waits for a press outside it.
enum class AutoHideState { Off, Waiting, Revealed };

// The pixels of a retracted window that stay on screen; the pointer within them (or above) reveals it.
inline constexpr int kAutoHideStrip = 4;
// A title drag that leaves the window's top at most this far below the monitor's top turns auto hide on.
inline constexpr int kAutoHideDropZone = 10;

// The window as the window system reports it, and the top of the monitor that holds it.
struct AutoHideFrame {
    Rect Window{};
    int MonitorTop = 0;
};

// What a transition asks of the window: the state to be in, where its top goes, and whether the hint and the menu
// window are to be hidden.
struct AutoHideStep {
    AutoHideState State = AutoHideState::Off;
    std::optional<int> Top{};
    bool HideFloating = false;
    bool operator==(const AutoHideStep&) const = default;
};

// top := monitor top + 4 − height: the window's bottom 4 pixels stay on the monitor.
constexpr int RetractedTop(int monitorTop, int height) {
    return monitorTop + kAutoHideStrip - height;
}

// Whether the pointer is at the top edge within the window's horizontal extent.
constexpr bool PointerRevealsAt(Point pointer, const Rect& window, int monitorTop) {
    return pointer.Y <= monitorTop + kAutoHideStrip - 1 && window.Left <= pointer.X && pointer.X < window.Right;
}

// A press whose innermost window carries the main window's marker, or the menu window's (so that menus can be used
// while revealed), is inside.
constexpr bool PressIsInside(std::uintptr_t underPointer, std::uintptr_t mainMarker, std::uintptr_t menuMarker) {
    return underPointer != 0 && (underPointer == mainMarker || underPointer == menuMarker);
}

class AutoHide {
  public:
    AutoHideState State() const { return state_; }
    bool On() const { return state_ != AutoHideState::Off; }
    // Waiting with only the strip on screen: the strip's own pointer messages can reveal the window.
    bool Retracted(const Rect& window) const;

    // The setting applied, by the command and at start-up: on retracts, off brings the window into view.
    AutoHideStep Apply(bool on, const AutoHideFrame& frame);
    // A text label is clicked: the window gets out of the way when on, and comes into view when off.
    AutoHideStep LabelClick(const AutoHideFrame& frame);
    // The pointer was seen at `pointer`: a waiting window is revealed at the top edge above it.
    AutoHideStep PointerAt(Point pointer, const AutoHideFrame& frame);
    // The user asked for the window (tray icon, run message, show/hide hotkey): a waiting window is revealed.
    AutoHideStep Reveal(const AutoHideFrame& frame);
    // A left or right press outside the window: a revealed window retracts, and the hint and the menu go.
    AutoHideStep PressOutside(const AutoHideFrame& frame);
    // A title drag ended and both buttons are up. A drag that moved the window turns auto hide on near the top edge
    // and off lower down, without moving it; a press that moved nothing leaves it alone.
    AutoHideStep DragEnded(bool moved, const AutoHideFrame& frame);

  private:
    AutoHideStep Retract(const AutoHideFrame& frame);
    AutoHideStep Stay() const { return AutoHideStep{.State = state_}; }

    AutoHideState state_ = AutoHideState::Off;
    // The top edge the window waits at: the monitor's it was on when it began waiting. A retracted window lies
    // mostly above its monitor, where the nearest monitor may be another one.
    int edge_ = 0;
};

}  // namespace norvane
