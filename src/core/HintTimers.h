// Who starts and stops the two hint timers of the main window: TimerHint (a text label's preview after 600 ms) and
// TimerBtnHint (a title button's hint after 500 ms), from the pointer entering and leaving labels and buttons,
// presses, clicks, menus opening and the main window going away. The windows forward their events here and do what
// the host is told; the rules are tested without windows.
#pragma once

#include <cstdint>
#include <string>

#include "core/DataTree.h"
#include "core/OneShotTimer.h"

namespace norvane {

// What the rules ask of the windows.
class HintHost {
  public:
    virtual ~HintHost() = default;
    // Whether the menu window shows.
    virtual bool MenuVisible() const = 0;
    // Whether the main window is shown: visible and not minimised.
    virtual bool MainWindowShown() const = 0;
    virtual void HideHint() = 0;
    // Shows the preview of `text`, computed now, near the pointer.
    virtual void ShowPreview(DataItem& text) = 0;
    // Shows a title button's one-line hint below the pointer.
    virtual void ShowButtonHint(const std::u16string& hint) = 0;
};

class HintTimers {
  public:
    static constexpr std::uint32_t kTimerHintMs = 600;
    static constexpr std::uint32_t kTimerBtnHintMs = 500;

    // The timers' expiries must call TimerHintTimer and TimerBtnHintTimer.
    HintTimers(HintHost& host, OneShotTimer& timerHint, OneShotTimer& timerBtnHint);

    // The pointer entered a text label: with the menu window visible nothing happens at all.
    void TextLabelEntered(DataItem& text);
    void TextLabelLeft();
    // A mouse button went down or came up on a text label.
    void TextLabelPressed();
    void TextLabelReleased();
    void TextLabelClicked();
    // Any menu opening, or the menu window showing.
    void MenuOpening();
    // A mouse button press that the message loop retrieves, anywhere in the program.
    void ButtonPressed();
    // The pointer entered a title button whose hint is `hint`; the menu button shows none while the menu is open.
    void TitleButtonEntered(std::u16string hint, bool isMenuButton);
    void TitleButtonLeft();
    // The pointer moved onto the hint window, which lies off the label row and the title bar: it has left what the
    // hint explains, whether or not the label or button learnt it yet.
    void PointerOnHint();
    // The main window was hidden, minimised or retracted: the hint does not outlive it.
    void MainWindowGone();

    void TimerHintTimer();
    void TimerBtnHintTimer();

    // The text whose label the pointer is on, or null.
    DataItem* Item() const { return HintItem; }
    // The hint of the title button the pointer entered last.
    const std::u16string& ButtonHint() const { return buttonHint_; }

  private:
    void StopBoth();

    HintHost& host_;
    OneShotTimer& TimerHint;
    OneShotTimer& TimerBtnHint;
    DataItem* HintItem = nullptr;
    std::u16string buttonHint_;
    bool buttonIsMenu_ = false;
};

}  // namespace norvane
