// The base of the windowless controls a Panel paints and hit-tests itself.
#include "kit/Control.h"

#include "kit/Panel.h"

namespace norvane::kit {

void Control::SetBounds(const RECT& units) {
    Invalidate();
    bounds_ = units;
    Invalidate();
}

void Control::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        Invalidate();
    }
}

void Control::MouseEnter() {
    hot_ = true;
    Invalidate();
}

void Control::MouseLeave() {
    hot_ = false;
    Invalidate();
}

void Control::MouseDown(POINT /*pixels*/) {
    pressed_ = true;
    Invalidate();
}

void Control::MouseUp(POINT /*pixels*/, bool inside) {
    pressed_ = false;
    Invalidate();
    if (inside) {
        Click();
    }
}

void Control::Invalidate() const {
    if (panel_ != nullptr) {
        panel_->InvalidateControl(*this);
    }
}

}  // namespace norvane::kit
