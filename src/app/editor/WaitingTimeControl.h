// The waiting time of a step dialog: its label, a number box of at most 8 digits kept in the dialog's range, and
// "Default", which is enabled exactly while the number differs from 100.
#pragma once

#include <windows.h>

#include <string>

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/SpinEdit.h"
#include "kit/Window.h"

namespace norvane {

class WaitingTimeControl {
  public:
    static constexpr int kDefaultWaitingTime = 100;
    static constexpr int kMaxDigits = 8;

    // The label is the dialog's (a dialog's labels live on panels only it makes); the number box and Default are
    // added to window at their units.
    WaitingTimeControl(kit::Window& window,
                       kit::Label& label,
                       const RECT& spinEditUnits,
                       const RECT& defaultUnits,
                       int minimum,
                       int maximum,
                       int value);

    // The number typed, clamped to the range; an empty box reads as the minimum.
    int Value() const;
    void SetValue(int value);
    void SetTexts(const std::wstring& label, const std::wstring& defaultCaption);

    kit::Label& LabelWaitingTime;
    kit::SpinEdit& SpinEditWaitingTime;
    kit::Button& BtnDefault;

  private:
    void SpinEditWaitingTimeChange();
    void BtnDefaultClick();

    int minimum_;
};

}  // namespace norvane
