// A push button; in a dialog it may end the dialog with a modal result.
#pragma once

#include <functional>

#include "kit/ModalResult.h"
#include "kit/NativeControl.h"

namespace norvane::kit {

class Button : public NativeControl {
  public:
    Button(HWND parent, const RECT& units, const std::wstring& text, bool isDefault = false);
    void SetDefault(bool isDefault);
    bool IsDefault() const { return isDefault_; }
    // Clicking the button ends the dialog it is in with this result, after OnClick.
    void SetModalResult(ModalResult result) { modalResult_ = result; }
    ModalResult GetModalResult() const { return modalResult_; }

    std::function<void()> OnClick;

    void OnCommand(WORD code) override;

  private:
    bool isDefault_;
    ModalResult modalResult_ = ModalResult::None;
};

}  // namespace norvane::kit
