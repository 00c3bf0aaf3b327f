// The change password dialog: sets, changes or removes the password of the data file after two checks and a
// question.
#pragma once

#include <windows.h>

#include <string>

#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "kit/Button.h"
#include "kit/CheckBox.h"
#include "kit/Dialog.h"
#include "kit/Edit.h"
#include "kit/Label.h"

namespace norvane {

class TFmChangePswd : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr SIZE kClientUnits{296, 265};

    // currentPassword: the password in force; the "Current Password:" box is enabled only when it is not empty.
    // owner may be null.
    TFmChangePswd(HWND owner, std::u16string currentPassword);
    ~TFmChangePswd() override;

    void ApplyStrings(const LanguageStrings& strings) override;
    // After ShowModal returned Ok: the confirmed new password, possibly empty.
    const std::u16string& NewPassword() const { return newPassword_; }

    // The controls, created with the window (null before EnsureCreated). Each labelled box has its caption above.
    kit::Label* LabelOldPswd = nullptr;
    kit::Edit* LEditOldPswd = nullptr;
    kit::Label* LabelNewPswd = nullptr;
    kit::Edit* LEditNewPswd = nullptr;
    kit::Label* LabelConfirmNewPswd = nullptr;
    kit::Edit* LEditConfirmNewPswd = nullptr;
    kit::CheckBox* CBoxShowPswd = nullptr;
    kit::Button* BtnOk = nullptr;
    kit::Button* BtnCancel = nullptr;

  protected:
    void Build() override;
    bool CanClose(kit::ModalResult result) override;

  private:
    void WriteStrings();
    void PasswordBoxChange();
    void CBoxShowPswdClick();
    void BtnOkClick();

    std::u16string currentPassword_;
    ChangePasswordStrings strings_;
    std::u16string Information_Str;
    std::u16string newPassword_;
    bool accepted_ = false;
};

}  // namespace norvane
