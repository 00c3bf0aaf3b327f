// A windowless picture drawn by a callback at the panel's density; it takes no clicks, so presses on it reach the
// panel's surface (the program icon is a drag handle, the separator does nothing).
#pragma once

#include <functional>

#include "kit/Control.h"

namespace norvane {

class GlyphImage : public kit::Control {
  public:
    using Painter = std::function<void(HDC dc, const RECT& pixels, UINT dpi)>;

    explicit GlyphImage(Painter painter) : painter_(std::move(painter)) {}

    void Paint(HDC dc, const RECT& pixels, UINT dpi) override {
        if (painter_) {
            painter_(dc, pixels, dpi);
        }
    }

  private:
    Painter painter_;
};

}  // namespace norvane
