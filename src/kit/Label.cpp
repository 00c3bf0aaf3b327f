// A windowless line of text.
#include "kit/Label.h"

#include <utility>

#include "kit/Fonts.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane::kit {

Label::Label(std::wstring text) : text_(std::move(text)) {}

void Label::SetText(std::wstring text) {
    text_ = std::move(text);
    Invalidate();
}

void Label::SetFont(HFONT font) {
    font_ = font;
    Invalidate();
}

void Label::SetColor(COLORREF color) {
    color_ = color;
    Invalidate();
}

void Label::SetAlign(TextAlign align) {
    align_ = align;
    Invalidate();
}

void Label::SetBackground(COLORREF color) {
    background_ = color;
    Invalidate();
}

void Label::SetEllipsis(bool ellipsis) {
    ellipsis_ = ellipsis;
    Invalidate();
}

void Label::SetWordWrap(bool wrap) {
    wrap_ = wrap;
    Invalidate();
}

void Label::Paint(HDC dc, const RECT& pixels, UINT dpi) {
    // A brush is created for each paint and released when the UniqueBrush goes out of scope.
    if (background_ != kNoBackground) {
        const UniqueBrush brush(CreateSolidBrush(background_));
        FillRect(dc, &pixels, brush.Get());
    }
    // Without a font of its own, the label uses the default UI font at this paint's density, so it
    // follows DPI changes.
    const SelectGuard font(dc, font_ != nullptr ? font_ : Fonts::Ui(Fonts::kDefaultPoints, dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color_);
    // Single-line text is centred vertically. Wrapped text starts at the top. DT_NOPREFIX draws
    // '&' as itself rather than as an underline marker.
    UINT format = (wrap_ ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER) | DT_NOPREFIX;
    format |= align_ == TextAlign::Center ? DT_CENTER : align_ == TextAlign::Right ? DT_RIGHT : DT_LEFT;
    // The ellipsis applies only to single-line text; wrapped text is never shortened with one.
    if (ellipsis_ && !wrap_) {
        format |= DT_END_ELLIPSIS;
    }
    // DrawTextW takes a writable rectangle, so it gets a copy of the const bounds.
    RECT area = pixels;
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &area, format);
}

}  // namespace norvane::kit
