// The scroll bar of the folder column (vertical) and of the text area (horizontal): two flat arrow buttons, a track
// and a thumb, all painted and hit-tested by one small child window. It only reports presses and thumb movements;
// the label area does the arithmetic and moves the thumb.
#pragma once

#include <windows.h>

#include <functional>

#include "kit/PointerTracker.h"
#include "kit/Window.h"

namespace norvane {

enum class ScrollOrientation { Vertical, Horizontal };

class FlowScrollBar : public kit::Window {
  public:
    static constexpr COLORREF kTrackColor = RGB(240, 240, 240);
    static constexpr COLORREF kThumbColor = RGB(208, 208, 208);

    // Created hidden; the label area places and shows it.
    FlowScrollBar(HWND parent, ScrollOrientation orientation);

    ScrollOrientation Orientation() const { return orientation_; }
    // Places the bar in its parent (pixels) with arrow buttons of `buttonSize` pixels at both ends.
    void Place(const RECT& pixels, int buttonSize);
    void SetShown(bool shown);
    bool Shown() const;

    // The track's length between the buttons; 0 when the bar is too short for one.
    int Track() const;
    // The thumb's offset from the start of the track, set by the owner after each scroll.
    int Thumb() const { return thumb_; }
    void SetThumb(int thumb);

    // Client rectangles of the parts, for painting, hit testing and tests.
    RECT BackButtonRect() const;
    RECT ForwardButtonRect() const;
    RECT TrackRect() const;
    RECT ThumbRect() const;

    // A left click on an arrow button (press and release on it): toward the start (false) or the end (true).
    std::function<void(bool forward)> OnArrowClick;
    // A left press on the track outside the thumb: before the thumb (true) or after it.
    std::function<void(bool beforeThumb)> OnTrackPress;
    // The pointer moved by `delta` pixels along the bar while it drags the thumb with exactly the left button.
    std::function<void(int delta)> OnThumbDrag;

  private:
    // The parts are the pointer tracker's targets.
    enum class Part : kit::PointerTracker::Target {
        None = kit::PointerTracker::kNone,
        BackButton,
        ForwardButton,
        Track,
        Thumb
    };

    int Length() const;
    int Across() const;
    // A rectangle given along and across the bar, in client pixels.
    RECT Oriented(int alongStart, int alongEnd) const;
    Part PartAt(POINT client) const;
    void Paint();
    void PaintButton(HDC dc, Part part) const;
    Part Hot() const { return static_cast<Part>(pointer_.Hot()); }
    Part Pressed() const { return static_cast<Part>(pointer_.Pressed()); }
    bool OnPress(Part part, POINT client, POINT screen);
    void OnRelease(const kit::PointerTracker::Release& release);
    void OnDrag(const kit::PointerTracker::Drag& drag);

    ScrollOrientation orientation_;
    int buttonSize_ = 16;
    int thumb_ = 0;
    // OldCurPos: the pointer's screen position at the thumb's press or its last movement.
    POINT OldCurPos{};
    // Every press on a part drags at once; only the thumb's drag moves anything.
    kit::PointerTracker pointer_{*this,
                                 kit::PointerTracker::Options{.LeaveEndsHoverWhilePressed = true, .DragThreshold = 0}};
};

}  // namespace norvane
