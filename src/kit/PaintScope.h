// The device-context guards: BeginPaint and EndPaint as one scope, painting through an off-screen bitmap, a window's
// or the screen's context, and a context's saved state. (A GDI object selected into a context is guarded by
// SelectGuard, beside the GDI handle wrappers.)
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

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
    std::optional<SelectGuard> selectBitmap_;
};

// GetDC or GetWindowDC and ReleaseDC as one scope, for drawing or measuring outside WM_PAINT. A null window gives
// the screen's context.
class WindowDc {
  public:
    enum class Area { Client, WholeWindow };

    explicit WindowDc(HWND window, Area area = Area::Client)
        : window_(window), dc_(area == Area::WholeWindow ? GetWindowDC(window) : GetDC(window)) {}
    ~WindowDc() {
        if (dc_ != nullptr) {
            ReleaseDC(window_, dc_);
        }
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    // Null when the system refused.
    HDC Get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// SaveDC and RestoreDC as one scope: whatever is selected or set in between (clipping, origin, objects) is undone.
class SavedDcState {
  public:
    explicit SavedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedDcState() {
        if (saved_ != 0) {
            RestoreDC(dc_, saved_);
        }
    }
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;

  private:
    HDC dc_;
    int saved_;
};

class Window;

// Registers the handlers of a window that paints every pixel itself: no background erase, and `paint` (which opens
// its own PaintScope or BufferedPaint) for WM_PAINT.
void HandlePaint(Window& window, std::function<void()> paint);

}  // namespace norvane::kit
