// The waiting time of a step dialog.
#include "app/editor/WaitingTimeControl.h"

#include <algorithm>

namespace norvane {

WaitingTimeControl::WaitingTimeControl(kit::Window& window,
                                       kit::Label& label,
                                       const RECT& spinEditUnits,
                                       const RECT& defaultUnits,
                                       int minimum,
                                       int maximum,
                                       int value)
    : LabelWaitingTime(label),
      SpinEditWaitingTime(window.Add<kit::SpinEdit>(spinEditUnits, minimum, maximum, value)),
      BtnDefault(window.Add<kit::Button>(defaultUnits, L"")),
      minimum_(std::min(minimum, maximum)) {
    SendMessageW(SpinEditWaitingTime.Handle(), EM_LIMITTEXT, kMaxDigits, 0);
    SpinEditWaitingTime.OnChange = [this] { SpinEditWaitingTimeChange(); };
    BtnDefault.OnClick = [this] { BtnDefaultClick(); };
    SpinEditWaitingTimeChange();
}

int WaitingTimeControl::Value() const {
    if (SpinEditWaitingTime.Text().find_first_not_of(L' ') == std::wstring::npos) {
        return minimum_;
    }
    return SpinEditWaitingTime.Value();
}

void WaitingTimeControl::SetValue(int value) {
    SpinEditWaitingTime.SetValue(value);
    SpinEditWaitingTimeChange();
}

void WaitingTimeControl::SetTexts(const std::wstring& label, const std::wstring& defaultCaption) {
    LabelWaitingTime.SetText(label);
    BtnDefault.SetText(defaultCaption);
}

void WaitingTimeControl::SpinEditWaitingTimeChange() {
    BtnDefault.Enable(Value() != kDefaultWaitingTime);
}

void WaitingTimeControl::BtnDefaultClick() {
    SetValue(kDefaultWaitingTime);
    // The button just disabled had the focus; the number box takes it so the keyboard keeps working.
    SpinEditWaitingTime.Focus();
}

}  // namespace norvane
