// One pointer tracker for the windows of the kit: hover, presses followed to their release with the mouse captured,
// drags past a threshold or begun by the window itself, and the logical mouse buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "kit/Timer.h"
#include "kit/Window.h"

namespace norvane::kit {

// The buttons by role: the primary button is the left one unless the user swapped the buttons.
enum class MouseButton { Primary, Secondary, Middle };

// The virtual key of the physical button that plays `button`'s role now. Mouse messages already name logical
// buttons; a poll of the hardware state (GetAsyncKeyState) reads physical ones and needs this mapping.
int PhysicalKeyOf(MouseButton button);
// Whether the logical button is held right now, polled from the hardware state.
bool IsLogicalButtonDown(MouseButton button);
// Exactly the primary button in a mouse message's key state: no other button, and neither Shift, Ctrl nor Alt.
bool OnlyPrimaryButton(WPARAM keys);
// Whether the pointer went from `from` to `to` beyond the system's drag rectangle (SM_CXDRAG by SM_CYDRAG).
bool BeyondSystemDragThreshold(POINT from, POINT to);

struct PointerEvent {
    POINT Client{};
    POINT Screen{};
    MouseButton Button = MouseButton::Primary;
    bool DoubleClick = false;
    WPARAM Keys = 0;  // the message's MK_ flags
};

// Registers itself as the handler of the pointer messages of one window and turns them into the calls below. The
// window names what lies under the pointer by a number of its own (a control, a row, a part; kNone for nothing);
// without HitTest the whole window is target 0.
class PointerTracker {
  public:
    using Target = int;
    static constexpr Target kNone = -1;
    // How often a drag the window began itself polls the pointer and the button.
    static constexpr UINT kPollMs = 10;

    struct Options {
        // The primary button is always followed; these take part too when set.
        bool Secondary = false;
        bool Middle = false;
        // Whether the pointer leaving the window ends the hover while a press is followed.
        bool LeaveEndsHoverWhilePressed = false;
        // How many pixels (on either axis) the pointer must move from a followed press on a target, with only the
        // primary button held, before a drag begins; 0: the press itself begins it; negative: presses never drag.
        int DragThreshold = -1;
    };

    struct Release {
        // The target of the followed press, or the one under the pointer when no press was followed.
        Target Pressed = kNone;
        PointerEvent Event;
        bool Followed = false;
        // Whether the release happened over the pressed target.
        bool Inside = false;
        bool Dragged = false;
    };

    struct Drag {
        POINT Origin{};  // screen position where the drag began
        POINT Screen{};  // the pointer now
        // Whether the message held only the primary button (see OnlyPrimaryButton); polled positions count as such.
        bool OnlyPrimary = true;
    };

    PointerTracker(Window& window, Options options);
    // Hands the pointer messages back to the window and releases a capture it holds, without any callback.
    ~PointerTracker();
    PointerTracker(const PointerTracker&) = delete;
    PointerTracker& operator=(const PointerTracker&) = delete;

    std::function<Target(POINT client)> HitTest;
    // The hovered target changed (either may be kNone).
    std::function<void(Target left, Target entered)> OnHoverChange;
    // A followed button went down over `target`; returns whether the press is followed to its release with the
    // mouse captured. Without it a press on a target is followed.
    std::function<bool(Target target, const PointerEvent& event)> OnPress;
    // A button the tracker follows came up, after a followed press or not (see Release::Followed). Called last: it
    // may reset or destroy the tracker.
    std::function<void(const Release& release)> OnRelease;
    // A followed press ended without its release: the capture went elsewhere or another press began.
    std::function<void(Target pressed, bool wasDragging)> OnCancel;
    // The pointer moved during a drag; a drag the window began itself also reports polled positions.
    std::function<void(const Drag& drag)> OnDrag;

    Target Hot() const { return hot_; }
    // The target of the followed press (kNone while none is followed or the press was on nothing).
    Target Pressed() const { return following_ ? pressed_ : kNone; }
    bool Following() const { return following_; }
    bool Dragging() const { return dragging_; }

    // Sets the hovered target, calling OnHoverChange when it changes.
    void SetHot(Target target);
    void UpdateHover(POINT client);
    // Begins a drag without a press: the mouse is captured and the pointer followed, by its messages and by polling
    // (a window that is not active may not hear of them), until the logical primary button is up.
    void BeginDrag();
    // Forgets hover, press and drag without any callback and releases the capture; for targets about to go away.
    void Reset();

  private:
    void Register(UINT message, std::function<void(const PointerEvent&)> handler, MouseButton button, bool doubleClick);
    PointerEvent EventOf(LPARAM lParam, WPARAM keys, MouseButton button, bool doubleClick) const;
    Target TargetAt(POINT client) const;
    void Move(const PointerEvent& event);
    void Leave();
    void Press(const PointerEvent& event);
    void ButtonUp(const PointerEvent& event);
    // Ends a followed press without its release (the capture went elsewhere, or another press began) and tells
    // OnCancel.
    void CancelPress();
    void Poll();
    void ReportDrag(POINT screen, bool onlyPrimary);
    // Ends a followed press. The capture is released after the state is cleared, so the WM_CAPTURECHANGED it sends
    // cancels nothing.
    void EndPress();

    Window& window_;
    Options options_;
    Timer poll_;
    std::vector<UINT> registered_;
    bool trackingLeave_ = false;
    Target hot_ = kNone;
    bool following_ = false;
    Target pressed_ = kNone;
    POINT pressPoint_{};
    bool dragging_ = false;
    // A drag begun by BeginDrag: polled, and without hover.
    bool ownDrag_ = false;
    POINT dragOrigin_{};
};

}  // namespace norvane::kit
