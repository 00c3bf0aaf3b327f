// A child window with a background colour and an optional border that paints and drives windowless controls.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "kit/Control.h"
#include "kit/PointerTracker.h"
#include "kit/Window.h"

namespace norvane::kit {

struct PanelStyle {
    COLORREF Background = RGB(255, 255, 255);
    int BorderUnits = 0;  // 96-DPI units; 0: no border
    COLORREF BorderColor = RGB(160, 160, 160);
    // Stored in GWLP_USERDATA, so the application can tell its panels apart.
    LONG_PTR Marker = 0;
};

// Painting is double-buffered. The panel's pointer tracker does the hit testing, hover and press handling for its
// controls, which have no window of their own.
class Panel : public Window {
  public:
    Panel(HWND parent, const RECT& units, const PanelStyle& style = {});

    // Adds a windowless control the panel owns, painted above the ones added before.
    template <typename T, typename... Args>
    T& AddControl(Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *control;
        Attach(std::move(control));
        return result;
    }

    void SetStyle(const PanelStyle& style);
    // The control under a point in client pixels, topmost first; only interactive, visible controls count.
    Control* HitTest(POINT pixels) const;
    Control* HotControl() const { return ControlOf(pointer_.Hot()); }
    RECT ToPixels(const RECT& units) const;
    void InvalidateControl(const Control& control);

    // Runs when the mouse moves onto another control or off all of them (null), e.g. to show its hint.
    std::function<void(Control*)> OnHotChange;

  protected:
    // Painting, sizing and the cursor; the pointer messages go to the tracker.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A primary press on the panel's own surface, outside its controls.
    virtual void SurfacePressed(const PointerEvent& /*event*/) {}
    // The cursor over the surface outside the controls (client pixels); null leaves the hovered control's or the
    // class cursor.
    virtual HCURSOR CursorOnSurface(POINT /*client*/) const { return nullptr; }
    PointerTracker& Pointer() { return pointer_; }

  private:
    void Attach(std::unique_ptr<Control> control);
    void Paint();
    Control* ControlOf(PointerTracker::Target target) const;
    PointerTracker::Target TargetOf(const Control* control) const;
    bool SetCursorShape();

    PanelStyle style_;
    std::vector<std::unique_ptr<Control>> controls_;
    // Targets are indexes into controls_; controls are never removed.
    PointerTracker pointer_{*this, PointerTracker::Options{}};
};

}  // namespace norvane::kit
