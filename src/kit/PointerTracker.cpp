// Pointer messages turned into hover, followed presses and drags; logical buttons polled through the swap setting.
#include "kit/PointerTracker.h"

#include <windowsx.h>

#include <utility>

#include "core/DragThreshold.h"

namespace norvane::kit {

// The swap setting is read on every call, so a change takes effect at once.
int PhysicalKeyOf(MouseButton button) {
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    switch (button) {
        case MouseButton::Primary:
            return swapped ? VK_RBUTTON : VK_LBUTTON;
        case MouseButton::Secondary:
            return swapped ? VK_LBUTTON : VK_RBUTTON;
        case MouseButton::Middle:
            break;
    }
    // The middle button is never swapped.
    return VK_MBUTTON;
}

bool IsLogicalButtonDown(MouseButton button) {
    // The high bit of GetAsyncKeyState is set while the key is down at the moment of the call.
    return (GetAsyncKeyState(PhysicalKeyOf(button)) & 0x8000) != 0;
}

bool OnlyPrimaryButton(WPARAM keys) {
    constexpr WPARAM kWatched =
        MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2 | MK_SHIFT | MK_CONTROL;
    // Alt has no MK_ flag, so its state is read separately; a negative GetKeyState means it is
    // down. MK_LBUTTON with MK_SHIFT gives false.
    return (keys & kWatched) == MK_LBUTTON && GetKeyState(VK_MENU) >= 0;
}

bool BeyondSystemDragThreshold(POINT from, POINT to) {
    return BeyondDragThreshold(to.x - from.x, to.y - from.y, GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG));
}

PointerTracker::PointerTracker(Window& window, Options options)
    : window_(window), options_(options), poll_([this] { Poll(); }) {
    struct Messages {
        UINT Down;
        UINT DoubleClick;
        UINT Up;
        MouseButton Button;
        bool Followed;
    };
    // The primary button is always followed. The secondary and middle buttons are followed only if
    // their option is set, and for each followed button a double-click is handled as a press with
    // DoubleClick set.
    const Messages buttons[] = {
        {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, MouseButton::Primary, true},
        {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP, MouseButton::Secondary, options.Secondary},
        {WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONUP, MouseButton::Middle, options.Middle},
    };
    for (const Messages& button : buttons) {
        if (button.Followed) {
            Register(
                button.Down, [this](const PointerEvent& event) { Press(event); }, button.Button, false);
            Register(
                button.DoubleClick, [this](const PointerEvent& event) { Press(event); }, button.Button, true);
            Register(
                button.Up, [this](const PointerEvent& event) { ButtonUp(event); }, button.Button, false);
        }
    }
    // These three messages are handled whatever the options. The button passed is only a
    // placeholder for the event, since their handlers ignore it.
    Register(
        WM_MOUSEMOVE, [this](const PointerEvent& event) { Move(event); }, MouseButton::Primary, false);
    Register(
        WM_MOUSELEAVE, [this](const PointerEvent&) { Leave(); }, MouseButton::Primary, false);
    // Losing the capture to another window ends a followed press. EndPress clears its state before
    // releasing the capture, so its own release cancels nothing.
    Register(
        WM_CAPTURECHANGED, [this](const PointerEvent&) { CancelPress(); }, MouseButton::Primary, false);
}

PointerTracker::~PointerTracker() {
    for (const UINT message : registered_) {
        // Unhooking comes first, so the WM_CAPTURECHANGED sent when Reset releases the capture no
        // longer reaches this tracker.
        window_.On(message, nullptr);
    }
    Reset();
}

void PointerTracker::Register(UINT message,
                              std::function<void(const PointerEvent&)> handler,
                              MouseButton button,
                              bool doubleClick) {
    window_.On(message, [this, handler = std::move(handler), button, doubleClick](WPARAM wParam, LPARAM lParam) {
        handler(EventOf(lParam, wParam, button, doubleClick));
        return LRESULT{0};
    });
    // Remembered so that the destructor can unhook every message registered here.
    registered_.push_back(message);
}

PointerEvent PointerTracker::EventOf(LPARAM lParam, WPARAM keys, MouseButton button, bool doubleClick) const {
    // GET_X_LPARAM and GET_Y_LPARAM keep the sign, which matters under capture when the pointer is
    // left of or above the client area.
    PointerEvent event{.Client = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                       .Button = button,
                       .DoubleClick = doubleClick,
                       .Keys = keys};
    event.Screen = event.Client;
    ClientToScreen(window_.Handle(), &event.Screen);
    return event;
}

PointerTracker::Target PointerTracker::TargetAt(POINT client) const {
    // Without HitTest the whole window is target 0.
    return HitTest ? HitTest(client) : 0;
}

void PointerTracker::SetHot(Target target) {
    // OnHoverChange runs only when the target really changes, with the old and the new one.
    const Target left = std::exchange(hot_, target);
    if (left != target && OnHoverChange) {
        OnHoverChange(left, target);
    }
}

void PointerTracker::UpdateHover(POINT client) {
    SetHot(TargetAt(client));
}

void PointerTracker::Move(const PointerEvent& event) {
    // Leave tracking is requested only when hover is observed, and once per entry; Leave clears
    // the flag, so the next move asks again.
    if (OnHoverChange && !trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_.Handle(), 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    // A drag begins only when a followed press on a target is not yet dragging, the threshold is
    // positive, only the primary button is held, and the pointer has moved past the threshold from
    // the press point. The drag origin is then this move's position, not the press point.
    if (following_ && !dragging_ && pressed_ != kNone && options_.DragThreshold > 0 && OnlyPrimaryButton(event.Keys) &&
        BeyondDragThreshold(event.Screen.x - pressPoint_.x, event.Screen.y - pressPoint_.y, options_.DragThreshold,
                            options_.DragThreshold)) {
        dragging_ = true;
        dragOrigin_ = event.Screen;
    }
    // Hover stays frozen during a drag begun by BeginDrag.
    if (!ownDrag_) {
        UpdateHover(event.Client);
    }
    if (!dragging_) {
        return;
    }
    ReportDrag(event.Screen, OnlyPrimaryButton(event.Keys));
    // A release this window never saw (taken before the capture began) ends its own drag as well.
    if (ownDrag_ && !IsLogicalButtonDown(MouseButton::Primary)) {
        EndPress();
    }
}

void PointerTracker::Leave() {
    trackingLeave_ = false;
    // While a press is followed, the hover survives leaving the window unless the option says
    // otherwise.
    if (!following_ || options_.LeaveEndsHoverWhilePressed) {
        SetHot(kNone);
    }
}

void PointerTracker::Press(const PointerEvent& event) {
    // Another button while a press is followed ends that one without a release; the capture stays.
    CancelPress();
    const Target target = TargetAt(event.Client);
    SetHot(target);
    // Without OnPress, a press is followed only when it lands on a target.
    const bool follow = OnPress ? OnPress(target, event) : target != kNone;
    if (follow) {
        following_ = true;
        pressed_ = target;
        pressPoint_ = event.Screen;
        // A threshold of 0 makes the press itself the start of a drag, but only on a target.
        dragging_ = options_.DragThreshold == 0 && target != kNone;
        dragOrigin_ = event.Screen;
        if (GetCapture() != window_.Handle()) {
            SetCapture(window_.Handle());
        }
    } else if (!following_ && GetCapture() == window_.Handle()) {
        ReleaseCapture();
    }
}

void PointerTracker::ButtonUp(const PointerEvent& event) {
    // Followed and Dragged are read before EndPress clears them.
    Release release{.Event = event, .Followed = following_, .Dragged = dragging_};
    if (following_) {
        release.Pressed = pressed_;
        if (ownDrag_ && event.Button == MouseButton::Primary) {
            // The final position of a drag begun by BeginDrag is reported before the press ends.
            ReportDrag(event.Screen, true);
        }
        EndPress();
        // The release point is tested against the pressed target, so a press and a release both on
        // nothing also count as inside.
        release.Inside = TargetAt(event.Client) == release.Pressed;
    } else {
        // With no followed press, Pressed names what lies under the release point and Inside stays
        // false.
        release.Pressed = TargetAt(event.Client);
    }
    // Last, because OnRelease may reset or destroy the tracker.
    if (OnRelease) {
        OnRelease(release);
    }
}

void PointerTracker::CancelPress() {
    if (!following_) {
        return;
    }
    // Saved before the state is cleared, so OnCancel sees the old press while the tracker is
    // already idle. The capture is kept here.
    const Target pressed = pressed_;
    const bool wasDragging = dragging_;
    following_ = false;
    dragging_ = false;
    ownDrag_ = false;
    pressed_ = kNone;
    poll_.Stop();
    if (OnCancel) {
        OnCancel(pressed, wasDragging);
    }
}

void PointerTracker::BeginDrag() {
    // Any followed press is cancelled first, with OnCancel, before the drag follows no target.
    CancelPress();
    following_ = true;
    pressed_ = kNone;
    dragging_ = true;
    ownDrag_ = true;
    GetCursorPos(&dragOrigin_);
    pressPoint_ = dragOrigin_;
    if (GetCapture() != window_.Handle()) {
        SetCapture(window_.Handle());
    }
    // Polling is needed because a window that is not active may not receive the pointer's
    // messages.
    poll_.StartPeriodic(kPollMs);
}

void PointerTracker::Poll() {
    // Stops the timer when the drag has already ended some other way.
    if (!ownDrag_) {
        poll_.Stop();
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ReportDrag(cursor, true);
    // ownDrag_ is checked again because OnDrag may have ended the drag itself, for example through
    // Reset.
    if (ownDrag_ && !IsLogicalButtonDown(MouseButton::Primary)) {
        EndPress();
    }
}

void PointerTracker::ReportDrag(POINT screen, bool onlyPrimary) {
    if (OnDrag) {
        OnDrag(Drag{dragOrigin_, screen, onlyPrimary});
    }
}

void PointerTracker::EndPress() {
    const bool wasFollowing = std::exchange(following_, false);
    pressed_ = kNone;
    dragging_ = false;
    ownDrag_ = false;
    poll_.Stop();
    // The capture is released only if a press was followed, the window still has a handle and it
    // holds the capture.
    if (wasFollowing && window_.Handle() != nullptr && GetCapture() == window_.Handle()) {
        ReleaseCapture();
    }
}

void PointerTracker::Reset() {
    // The hover is dropped without OnHoverChange.
    hot_ = kNone;
    trackingLeave_ = false;
    EndPress();
}

}  // namespace norvane::kit
