// BeginPaint and EndPaint as one scope, and painting through an off-screen bitmap.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/win32/UniqueHandle.h"

namespace norvane::kit {

class PaintScope {
  public:
    explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Dc() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Draws into a bitmap the size of the update rectangle and copies it to the window at once when the scope ends: no
// flicker, and the cost follows what is repainted, not the window's size. Dc() takes client coordinates.
class BufferedPaint {
  public:
    explicit BufferedPaint(HWND window);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;

    // Null when there is nothing to repaint.
    HDC Dc() const { return memory_.Get(); }
    const RECT& Area() const { return paint_.Area(); }

  private:
    PaintScope paint_;
    UniqueMemoryDc memory_;
    UniqueBitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
};

class Window;

// Registers the handlers of a window that paints every pixel itself: no background erase, and `paint` (which opens
// its own PaintScope or BufferedPaint) for WM_PAINT.
void HandlePaint(Window& window, std::function<void()> paint);

}  // namespace norvane::kit
