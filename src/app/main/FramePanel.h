// A panel of the main window that reports presses and pointer movement on its own surface, outside its windowless
// controls, and runs a drag with the mouse captured: the resize ring and the drag handles of the title bar.
#pragma once

#include <functional>

#include "kit/Panel.h"

namespace norvane {

class FramePanel : public kit::Panel {
  public:
    using kit::Panel::Panel;

    // Point in client pixels, left button only.
    std::function<void(POINT)> OnSurfaceLeftDown;
    // The cursor to show over the surface; null leaves the class cursor.
    std::function<HCURSOR(POINT)> SurfaceCursor;

    // Captures the mouse until the left button is released or the capture is lost; meanwhile every pointer
    // movement goes to OnDragMove with the pointer's screen position, and OnDragEnd follows once at the end.
    void BeginDrag();
    std::function<void(POINT screen)> OnDragMove;
    std::function<void()> OnDragEnd;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    bool dragging_ = false;
};

}  // namespace norvane
