// The start and stop rules of the two hint timers.
#include "core/HintTimers.h"

#include <utility>

namespace norvane {

HintTimers::HintTimers(HintHost& host, OneShotTimer& timerHint, OneShotTimer& timerBtnHint)
    : host_(host), TimerHint(timerHint), TimerBtnHint(timerBtnHint) {}

void HintTimers::TextLabelEntered(DataItem& text) {
    if (host_.MenuVisible()) {
        return;
    }
    HintItem = &text;
    TimerHint.Start(kTimerHintMs);
}

void HintTimers::TextLabelLeft() {
    TimerHint.Stop();
    HintItem = nullptr;
    host_.HideHint();
}

void HintTimers::TextLabelPressed() {
    TimerHint.Stop();
    host_.HideHint();
}

void HintTimers::TextLabelReleased() {
    host_.HideHint();
}

void HintTimers::TextLabelClicked() {
    host_.HideHint();
}

// A menu that opens while a timer waits would otherwise have the hint show above it.
void HintTimers::MenuOpening() {
    StopBoth();
    host_.HideHint();
}

// The title button timer stops too: a press on a button minimises, hides or opens the menu.
void HintTimers::ButtonPressed() {
    host_.HideHint();
    StopBoth();
}

void HintTimers::TitleButtonEntered(std::u16string hint, bool isMenuButton) {
    host_.HideHint();
    buttonHint_ = std::move(hint);
    buttonIsMenu_ = isMenuButton;
    TimerHint.Stop();
    if (isMenuButton && host_.MenuVisible()) {
        TimerBtnHint.Stop();
        return;
    }
    TimerBtnHint.Start(kTimerBtnHintMs);
}

void HintTimers::TitleButtonLeft() {
    host_.HideHint();
    TimerBtnHint.Stop();
}

void HintTimers::PointerOnHint() {
    StopBoth();
    host_.HideHint();
}

void HintTimers::MainWindowGone() {
    StopBoth();
    host_.HideHint();
}

void HintTimers::TimerHintTimer() {
    TimerHint.Stop();
    if (HintItem == nullptr || host_.MenuVisible() || !host_.MainWindowShown()) {
        return;
    }
    host_.ShowPreview(*HintItem);
}

void HintTimers::TimerBtnHintTimer() {
    TimerBtnHint.Stop();
    if ((buttonIsMenu_ && host_.MenuVisible()) || buttonHint_.empty() || !host_.MainWindowShown()) {
        return;
    }
    host_.ShowButtonHint(buttonHint_);
}

void HintTimers::StopBoth() {
    TimerHint.Stop();
    TimerBtnHint.Stop();
}

}  // namespace norvane
