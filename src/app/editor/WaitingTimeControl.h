// The waiting time of a step dialog: its label, the spin edit and the Default button that puts back 100 ms.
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

    // The label is the dialog's own (dialogs make their labels); the spin edit and the button are created in parent
    // at the given 96-DPI bounds. value is clamped to minimum..maximum.
    WaitingTimeControl(kit::Window& parent,
                       kit::Label& label,
                       const RECT& spinEditUnits,
                       const RECT& buttonUnits,
                       int minimum,
                       int maximum,
                       int value);

    // The number typed, clamped to the range; an empty box reads as the minimum.
    int Value() const;
    void SetValue(int value);
    void SetTexts(const std::wstring& label, const std::wstring& button);

    kit::Label& LabelWaitingTime;
    kit::SpinEdit& SpinEditWaitingTime;
    kit::Button& BtnDefault;

  private:
    void UpdateDefaultButton();

    int minimum_;
};

}  // namespace norvane
