// The step dialog for a piece of text: the text, its waiting time and whether the text wraps.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "app/editor/WaitingTimeControl.h"
#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "core/Settings.h"
#include "kit/Button.h"
#include "kit/CheckBox.h"
#include "kit/Dialog.h"
#include "kit/Memo.h"

namespace norvane {

class TFmAddText : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr SIZE kClientUnits{772, 586};
    static constexpr int kMinWaitingTime = 1;
    static constexpr int kMaxWaitingTime = 120000;

    // settings: TextWaitingTime and TextShowVertical are read at creation; Word Wrap writes TextShowVertical at
    // once, OK writes both.
    TFmAddText(HWND owner, Settings& settings);
    ~TFmAddText() override;

    void ApplyStrings(const LanguageStrings& strings) override;

    std::u16string Text() const;
    void SetText(std::u16string_view text);
    int WaitingTime() const;
    void SetWaitingTime(int waitingTime);

    // The controls, created with the window (null before EnsureCreated).
    kit::Memo* MemoText = nullptr;
    kit::CheckBox* CheckBoxWordWrap = nullptr;
    kit::Button* BtnOk = nullptr;
    kit::Button* BtnCancel = nullptr;
    std::unique_ptr<WaitingTimeControl> WaitingTimeBox;

  protected:
    void Build() override;

  private:
    void WriteStrings();
    void FitWordWrapBox();
    void CheckBoxWordWrapClick();
    void BtnOkClick();

    Settings& settings_;
    AddTextStrings strings_;
    std::wstring information_;
    std::wstring textCannotBeEmpty_;
};

}  // namespace norvane
