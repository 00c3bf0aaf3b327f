// The login dialog: asks for the password of a protected data file until it is right or the user gives up.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "kit/Button.h"
#include "kit/CheckBox.h"
#include "kit/Dialog.h"
#include "kit/Edit.h"
#include "kit/Label.h"
#include "kit/Timer.h"

namespace norvane {

class TFmLogin : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr int kMaxPasswordLength = 20;
    static constexpr SIZE kClientUnits{332, 221};

    // isPasswordCorrect tells whether a password opens the data file (the caller reads the file's first 64 bytes).
    TFmLogin(HWND owner, std::function<bool(const std::u16string&)> isPasswordCorrect);
    ~TFmLogin() override;

    void ApplyStrings(const LanguageStrings& strings) override;
    // After ShowModal returned Ok: the accepted password.
    const std::u16string& Password() const { return password_; }

    // The screen point Timer1 clicks: near the right edge of the window, half way down.
    static POINT ClickPoint(const RECT& window, UINT dpi);

    // Replaceable so tests can record instead of sounding or moving the real mouse.
    std::function<void()> Beep;
    std::function<void(POINT screen)> SynthesizeClick;

    // The controls, created with the window (null before EnsureCreated).
    kit::Label* LabelPassword = nullptr;
    kit::Edit* EditPassword = nullptr;
    kit::Label* LabelMsg = nullptr;
    kit::CheckBox* CBoxShowPswd = nullptr;
    kit::Button* BtnLogin = nullptr;
    kit::Button* BtnCancel = nullptr;

  protected:
    void Build() override;
    bool CanClose(kit::ModalResult result) override;

  private:
    void WriteStrings();
    void OnShown();
    void Timer1Timer();
    void EditPasswordChange();
    void CBoxShowPswdClick();
    void BtnLoginClick();

    std::function<bool(const std::u16string&)> isPasswordCorrect_;
    LoginStrings strings_;
    std::u16string password_;
    bool accepted_ = false;
    kit::Timer Timer1{[this] { Timer1Timer(); }};
};

}  // namespace norvane
