// A windowless line of text.
#pragma once

#include "kit/Control.h"

namespace norvane::kit {

enum class TextAlign { Left, Center, Right };

// Not a colour GDI can produce: the label paints nothing behind its text.
constexpr COLORREF kNoBackground = 0xFFFFFFFF;

class Label : public Control {
  public:
    explicit Label(std::wstring text = {});

    const std::wstring& Text() const { return text_; }
    void SetText(std::wstring text);
    // Null: the panel's default UI font. The font is not owned.
    void SetFont(HFONT font);
    void SetColor(COLORREF color);
    void SetAlign(TextAlign align);
    // kNoBackground: transparent.
    void SetBackground(COLORREF color);
    void SetEllipsis(bool ellipsis);
    // Breaks the text between words onto as many lines as it needs, from the top of the bounds.
    void SetWordWrap(bool wrap);

    void Paint(HDC dc, const RECT& pixels, UINT dpi) override;

  private:
    std::wstring text_;
    HFONT font_ = nullptr;
    COLORREF color_ = RGB(0, 0, 0);
    COLORREF background_ = kNoBackground;
    TextAlign align_ = TextAlign::Left;
    bool ellipsis_ = true;
    bool wrap_ = false;
};

}  // namespace norvane::kit
