// A check box with a caption.
#pragma once

#include <functional>

#include "kit/NativeControl.h"

namespace norvane::kit {

class CheckBox : public NativeControl {
  public:
    CheckBox(HWND parent, const RECT& units, const std::wstring& text, bool checked = false);
    bool Checked() const;
    void SetChecked(bool checked);

    // Runs when the user toggles the box.
    std::function<void()> OnClick;

    void OnCommand(WORD code) override;
};

}  // namespace norvane::kit
