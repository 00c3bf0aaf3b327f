// The preview hint window: a small topmost box that is never activated, showing a text's preview or a title
// button's hint near the pointer in its own frame and the skin's hint colours. It is created once and lives for the
// whole run; its window text is the hint it shows, for screen readers.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "kit/Timer.h"
#include "kit/Window.h"

namespace norvane {

class TFmHint : public kit::Window {
  public:
    // What the text is drawn with; the wrap of the measure and of the painting must agree.
    static constexpr UINT kMeasureFormat = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
    static constexpr UINT kPaintFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_END_ELLIPSIS;
    static constexpr int kTextInset = 4;

    // Created hidden, without owner.
    TFmHint();
    ~TFmHint() override;

    // HintText, which is also the window text.
    const std::wstring& Text() const { return HintText; }
    void SetHintText(std::wstring text);
    // The font of the labels (it stays valid for the run) and the skin's frame and background colours.
    void SetLook(HFONT font, COLORREF frame, COLORREF background);

    // The rectangle (from 0, 0) that AHint needs when wrapped within MaxWidth, in the window's font.
    RECT CalcHintRect(int MaxWidth, int MaxHeight, const std::wstring& AHint) const;
    // Sizes and places the window for a preview at pt, the pointer moved down by the label height `itemHeight`,
    // on the work area of the monitor under the pointer.
    void SetHint(POINT pt, int itemHeight);
    // Sizes and places the window for a title button's one-line hint, `buttonPanelHeight` below the pointer.
    void SetButtonHint(POINT pointer, int buttonPanelHeight);

    // On top of the topmost windows and visible, never activated; raised once more a moment later.
    void Show();
    void Hide();
    bool IsVisible() const;

    // The pointer moved onto the box.
    std::function<void()> OnPointerOver;

  private:
    void RegisterHandlers();
    void FormPaint();
    void TimerBringToFrontTimer();
    void Place(const RECT& bounds);

    std::wstring HintText;
    HFONT font_ = nullptr;
    COLORREF frame_ = RGB(0, 0, 0);
    COLORREF background_ = RGB(255, 255, 225);
    kit::Timer TimerBringToFront{[this] { TimerBringToFrontTimer(); }};
};

}  // namespace norvane
