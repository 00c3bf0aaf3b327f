// A windowless button that shows a glyph drawn by a callback.
#include "kit/ImageButton.h"

#include <utility>

#include "kit/WindowDpi.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane::kit {

ImageButton::ImageButton(GlyphPainter painter, SIZE glyphUnits)
    : painter_(std::move(painter)), glyphUnits_(glyphUnits) {}

// Disabled outranks every other state. A press shows only while the pointer is still over the
// button, so dragging off a pressed button paints it Normal.
ButtonState ImageButton::State() const {
    if (!enabled_) {
        return ButtonState::Disabled;
    }
    if (Pressed() && Hot()) {
        return ButtonState::Pressed;
    }
    return Hot() ? ButtonState::Hot : ButtonState::Normal;
}

void ImageButton::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Invalidate();
}

void ImageButton::SetColors(COLORREF hot, COLORREF pressed) {
    hotColor_ = hot;
    pressedColor_ = pressed;
    Invalidate();
}

void ImageButton::Paint(HDC dc, const RECT& pixels, UINT dpi) {
    const ButtonState state = State();
    // Normal and Disabled paint no background, leaving whatever lies beneath.
    if (state == ButtonState::Hot || state == ButtonState::Pressed) {
        const UniqueBrush brush(CreateSolidBrush(state == ButtonState::Pressed ? pressedColor_ : hotColor_));
        FillRect(dc, &pixels, brush.Get());
    }
    if (!painter_) {
        return;
    }
    const SIZE glyph = ScaleSize(glyphUnits_, dpi);
    // The glyph is centred with integer division. For example, a 24-pixel-wide button with a
    // 16-pixel glyph puts the glyph 4 pixels from the left; a glyph wider than the button gets a
    // negative offset.
    const int left = pixels.left + (pixels.right - pixels.left - glyph.cx) / 2;
    const int top = pixels.top + (pixels.bottom - pixels.top - glyph.cy) / 2;
    const RECT rect{left, top, left + glyph.cx, top + glyph.cy};
    painter_(dc, rect, state, dpi);
}

void ImageButton::Click() {
    // Does nothing while disabled or when no handler is set.
    if (enabled_ && OnClick) {
        OnClick();
    }
}

}  // namespace norvane::kit
