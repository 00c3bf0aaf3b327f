// A number edit with up and down arrows, kept between a minimum and a maximum.
#pragma once

#include <functional>

#include "kit/NativeControl.h"

namespace norvane::kit {

class SpinEdit : public NativeControl {
  public:
    SpinEdit(HWND parent, const RECT& units, int minimum, int maximum, int value);
    ~SpinEdit() override;
    // The value shown, clamped to the range; text that is no number counts as the minimum.
    int Value() const;
    void SetValue(int value);
    void SetRange(int minimum, int maximum);
    HWND UpDown() const { return upDown_; }

    std::function<void()> OnChange;

    void ApplyDpi(UINT dpi) override;
    void OnCommand(WORD code) override;

  private:
    HWND upDown_ = nullptr;
    int minimum_;
    int maximum_;
};

}  // namespace norvane::kit
