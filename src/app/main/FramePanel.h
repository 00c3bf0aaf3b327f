// A panel of the main window that reports presses and pointer movement on its own surface, outside its windowless
// controls, and runs a drag with the mouse captured: the resize ring and the drag handles of the title bar.
#pragma once

#include <functional>

#include "kit/Panel.h"

namespace norvane {

class FramePanel : public kit::Panel {
  public:
    FramePanel(HWND parent, const RECT& units, const kit::PanelStyle& style = {});

    // Point in client pixels, primary button only.
    std::function<void(POINT)> OnSurfaceLeftDown;
    // The cursor to show over the surface; null leaves the class cursor.
    std::function<HCURSOR(POINT)> SurfaceCursor;

    // Captures the mouse until the logical primary button is released or the capture is lost; meanwhile every
    // pointer movement goes to OnDragMove with the pointer's screen position.
    void BeginDrag();
    std::function<void(POINT screen)> OnDragMove;
    bool Dragging() { return Pointer().Dragging(); }

  protected:
    void SurfacePressed(const kit::PointerEvent& event) override;
    HCURSOR CursorOnSurface(POINT client) const override;
};

}  // namespace norvane
