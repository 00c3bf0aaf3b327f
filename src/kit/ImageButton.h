// A windowless button that shows a glyph drawn by a callback, with hover and pressed states and a hint.
#pragma once

#include <functional>

#include "kit/Control.h"

namespace norvane::kit {

enum class ButtonState { Normal, Hot, Pressed, Disabled };

class ImageButton : public Control {
  public:
    // Draws the glyph into rect (already scaled and centred in the button) for the state and density.
    using GlyphPainter = std::function<void(HDC dc, const RECT& rect, ButtonState state, UINT dpi)>;

    ImageButton(GlyphPainter painter, SIZE glyphUnits);

    ButtonState State() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void SetColors(COLORREF hot, COLORREF pressed);

    std::function<void()> OnClick;

    void Paint(HDC dc, const RECT& pixels, UINT dpi) override;
    HCURSOR Cursor() const override { return LoadCursorW(nullptr, IDC_HAND); }
    bool Interactive() const override { return enabled_; }
    void Click() override;

  private:
    GlyphPainter painter_;
    SIZE glyphUnits_;
    bool enabled_ = true;
    COLORREF hotColor_ = RGB(229, 241, 251);
    COLORREF pressedColor_ = RGB(204, 228, 247);
};

}  // namespace norvane::kit
