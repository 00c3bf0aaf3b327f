// The about window: the product's name and version.
#pragma once

#include <windows.h>

#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "kit/Button.h"
#include "kit/Dialog.h"
#include "kit/Label.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {

class TFmAbout : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr SIZE kClientUnits{312, 186};

    // The opener applies the string table and shows the window modally.
    explicit TFmAbout(HWND owner);

    void ApplyStrings(const LanguageStrings& strings) override;

    // The controls, created with the window (null before EnsureCreated).
    kit::Label* LabelName = nullptr;
    kit::Label* LabelDescription = nullptr;
    kit::Label* LabelVersion = nullptr;
    kit::Button* BtnOk = nullptr;

  protected:
    void Build() override;
    void OnDpiChanged(UINT dpi) override;

  private:
    void WriteStrings();
    void LoadProgramIcon();

    AboutStrings strings_;
    UniqueIcon icon_;
};

// Creates the about window, applies the strings, shows it modally and frees it.
void RunAbout(HWND owner, const LanguageStrings& strings);

}  // namespace norvane
