// The waiting time of a step dialog: its label, the spin edit and the Default button that puts back 100 ms.
#include "app/editor/WaitingTimeControl.h"

namespace norvane {

WaitingTimeControl::WaitingTimeControl(kit::Window& parent,
                                       kit::Label& label,
                                       const RECT& spinEditUnits,
                                       const RECT& buttonUnits,
                                       int minimum,
                                       int maximum,
                                       int value)
    : LabelWaitingTime(label),
      SpinEditWaitingTime(parent.Add<kit::SpinEdit>(spinEditUnits, minimum, maximum, value)),
      BtnDefault(parent.Add<kit::Button>(buttonUnits, L"")),
      minimum_(minimum) {
    SendMessageW(SpinEditWaitingTime.Handle(), EM_SETLIMITTEXT, kMaxDigits, 0);
    SpinEditWaitingTime.OnChange = [this] { UpdateDefaultButton(); };
    BtnDefault.OnClick = [this] {
        // The button disables itself; the focus must not be left on a disabled control.
        SpinEditWaitingTime.Focus();
        SetValue(kDefaultWaitingTime);
    };
    UpdateDefaultButton();
}

int WaitingTimeControl::Value() const {
    if (SpinEditWaitingTime.Text().find_first_not_of(L' ') == std::wstring::npos) {
        return minimum_;
    }
    return SpinEditWaitingTime.Value();
}

void WaitingTimeControl::SetValue(int value) {
    SpinEditWaitingTime.SetValue(value);
    UpdateDefaultButton();
}

void WaitingTimeControl::SetTexts(const std::wstring& label, const std::wstring& button) {
    LabelWaitingTime.SetText(label);
    BtnDefault.SetText(button);
}

void WaitingTimeControl::UpdateDefaultButton() {
    BtnDefault.Enable(Value() != kDefaultWaitingTime);
}

}  // namespace norvane
