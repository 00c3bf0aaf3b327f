// A panel that reports presses on its own surface and runs drags through its pointer tracker.
#include "app/main/FramePanel.h"

namespace norvane {

FramePanel::FramePanel(HWND parent, const RECT& units, const kit::PanelStyle& style)
    : kit::Panel(parent, units, style) {
    Pointer().OnDrag = [this](const kit::PointerTracker::Drag& drag) {
        if (OnDragMove) {
            OnDragMove(drag.Screen);
        }
    };
}

void FramePanel::BeginDrag() {
    Pointer().BeginDrag();
}

void FramePanel::SurfacePressed(const kit::PointerEvent& event) {
    if (OnSurfaceLeftDown) {
        OnSurfaceLeftDown(event.Client);
    }
}

HCURSOR FramePanel::CursorOnSurface(POINT client) const {
    return SurfaceCursor ? SurfaceCursor(client) : nullptr;
}

}  // namespace norvane
