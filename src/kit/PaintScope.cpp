// Painting through an off-screen bitmap of the update rectangle.
#include "kit/PaintScope.h"

#include <utility>

#include "kit/Window.h"

namespace norvane::kit {

BufferedPaint::BufferedPaint(HWND window) : paint_(window) {
    const RECT& area = paint_.Area();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || paint_.Dc() == nullptr) {
        return;
    }
    memory_ = UniqueMemoryDc(CreateCompatibleDC(paint_.Dc()));
    bitmap_ = UniqueBitmap(CreateCompatibleBitmap(paint_.Dc(), width, height));
    if (!memory_ || !bitmap_) {
        // Out of GDI resources: nothing is drawn rather than something half drawn.
        memory_.Reset();
        return;
    }
    selectBitmap_.emplace(memory_.Get(), bitmap_.Get());
    SetViewportOrgEx(memory_.Get(), -area.left, -area.top, nullptr);
}

BufferedPaint::~BufferedPaint() {
    if (!memory_) {
        return;
    }
    const RECT& area = paint_.Area();
    SetViewportOrgEx(memory_.Get(), 0, 0, nullptr);
    BitBlt(paint_.Dc(), area.left, area.top, area.right - area.left, area.bottom - area.top, memory_.Get(), 0, 0,
           SRCCOPY);
    // The bitmap leaves the memory context before either is deleted.
    selectBitmap_.reset();
}

void HandlePaint(Window& window, std::function<void()> paint) {
    window.On(WM_ERASEBKGND, [](WPARAM, LPARAM) { return LRESULT{1}; });
    window.On(WM_PAINT, [paint = std::move(paint)](WPARAM, LPARAM) {
        paint();
        return LRESULT{0};
    });
}

}  // namespace norvane::kit
