// A child window with a background colour and an optional border that paints and drives windowless controls.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "kit/Control.h"
#include "kit/Window.h"

namespace norvane::kit {

struct PanelStyle {
    COLORREF Background = RGB(255, 255, 255);
    int BorderUnits = 0;  // 96-DPI units; 0: no border
    COLORREF BorderColor = RGB(160, 160, 160);
    // Stored in GWLP_USERDATA, so the application can tell its panels apart.
    LONG_PTR Marker = 0;
};

// Painting is double-buffered. The panel does the hit testing, mouse capture and leave tracking for its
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
    Control* HotControl() const { return hot_; }
    RECT ToPixels(const RECT& units) const;
    void InvalidateControl(const Control& control);

    // Runs when the mouse moves onto another control or off all of them (null), e.g. to show its hint.
    std::function<void(Control*)> OnHotChange;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Attach(std::unique_ptr<Control> control);
    void Paint();
    void SetHot(Control* control);
    void OnMouseMove(POINT point);
    void OnButtonDown(POINT point);
    void OnButtonUp(POINT point);

    PanelStyle style_;
    std::vector<std::unique_ptr<Control>> controls_;
    Control* hot_ = nullptr;
    Control* pressed_ = nullptr;
    bool trackingLeave_ = false;
};

}  // namespace norvane::kit
