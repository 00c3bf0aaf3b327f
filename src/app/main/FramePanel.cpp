// A panel that reports presses on its own surface and runs drags with the mouse captured.
#include "app/main/FramePanel.h"

#include <windowsx.h>

namespace norvane {

void FramePanel::BeginDrag() {
    dragging_ = true;
    SetCapture(Handle());
}

LRESULT FramePanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (dragging_) {
        switch (message) {
            case WM_MOUSEMOVE:
            case WM_LBUTTONUP: {
                POINT screen{point};
                ClientToScreen(Handle(), &screen);
                if (OnDragMove) {
                    OnDragMove(screen);
                }
                // A release this window never saw (taken before the capture began) ends the drag as well.
                if (message == WM_LBUTTONUP || (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) {
                    ReleaseCapture();  // WM_CAPTURECHANGED ends the drag
                }
                return 0;
            }
            case WM_CAPTURECHANGED:
                dragging_ = false;
                if (OnDragEnd) {
                    OnDragEnd();
                }
                return 0;
            default:
                break;
        }
    }
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (HitTest(point) == nullptr && OnSurfaceLeftDown) {
                OnSurfaceLeftDown(point);
                return 0;
            }
            break;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && SurfaceCursor) {
                POINT cursor{};
                GetCursorPos(&cursor);
                ScreenToClient(Handle(), &cursor);
                if (HitTest(cursor) == nullptr) {
                    if (const HCURSOR shape = SurfaceCursor(cursor)) {
                        SetCursor(shape);
                        return TRUE;
                    }
                }
            }
            break;
        default:
            break;
    }
    return kit::Panel::HandleMessage(message, wParam, lParam);
}

}  // namespace norvane
