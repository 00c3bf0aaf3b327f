// The list width dialog: the width of the selected folder's text labels, in 96-DPI units between 50 and 500.
#pragma once

#include <windows.h>

#include "core/DataTree.h"
#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "kit/Button.h"
#include "kit/Dialog.h"
#include "kit/Label.h"
#include "kit/SpinEdit.h"

namespace norvane {

class TFmListWidth : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr SIZE kClientUnits{298, 105};
    static constexpr int kMinWidth = 50;
    static constexpr int kMaxWidth = 500;
    static constexpr int kMaxDigits = 3;

    // The opener sets the folder's width with SetWidth, applies the string table and shows the dialog modally.
    explicit TFmListWidth(HWND owner);

    void ApplyStrings(const LanguageStrings& strings) override;
    // SpinEditWidth's value, kept between 50 and 500.
    int Width() const;
    void SetWidth(int width);

    // The controls, created with the window (null before EnsureCreated).
    kit::SpinEdit* SpinEditWidth = nullptr;
    kit::Label* LabelPixels = nullptr;
    kit::Button* BtnDefault = nullptr;
    kit::Button* BtnOk = nullptr;
    kit::Button* BtnCancel = nullptr;

  protected:
    void Build() override;

  private:
    void WriteStrings();
    void SpinEditWidthChange();
    void BtnDefaultClick();

    ListWidthStrings strings_;
    int width_ = kDefaultListWidth;
};

}  // namespace norvane
